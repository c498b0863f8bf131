#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

// A congress-scale proceedings, the rows the program reads, made up from a seed: the same seed
// and scale always give the same congress.
namespace Congress {

struct Scale
{
    int papers = 30000;
    int authors = 100000;
    int sessions = 4000;
    int days = 5;
    int rooms = 60;
};

struct Named
{
    int id;
    QString name;
};

struct Paper
{
    int id;
    QString title;
    int format;
    int category;
    QString status;       // "S" published; "N" or "P" otherwise
    std::vector<int> authors; // author ids in their order on the paper
};

struct Session
{
    int id;
    QString name;
    int room;
    int day;              // index into Proceedings::days
    QString start;        // "hh:mm", empty for a session without a start time
    QString end;
};

struct Placement
{
    int paper;
    int session;
    int position;         // order of presentation in the session, from 1
};

struct Proceedings
{
    std::vector<Named> categories;
    std::vector<Named> formats;
    std::vector<Named> rooms;
    QStringList days;     // display texts such as "15/10/2012 - Segunda-feira"
    std::vector<Named> authors;
    std::vector<Paper> papers;
    std::vector<Session> sessions;
    std::vector<Placement> placements;

    const Named &author(int id) const { return authors[static_cast<size_t>(id - 1)]; }
    const Named &category(int id) const { return categories[static_cast<size_t>(id - 1)]; }
    const Named &format(int id) const { return formats[static_cast<size_t>(id - 1)]; }
    const Named &room(int id) const { return rooms[static_cast<size_t>(id - 1)]; }
};

Proceedings generate(const Scale &scale, std::uint64_t seed);

} // namespace Congress
