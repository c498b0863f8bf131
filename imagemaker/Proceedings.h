#pragma once

#include "Diagnostics.h"
#include "PackedText.h"

#include <QByteArray>
#include <QDate>
#include <QString>

#include <vector>

// What a source folder holds once it has been read and checked: the rows of the proceedings
// database, the texts of the abstract pages and the congress's own description.
namespace Source {

struct Named
{
    int id = 0;
    QString name;
};

struct Paper
{
    int id = 0;
    QString title;
    QString titleLanguage;  // "pt" unless the title is in another language ("en")
    QString status;         // "S" published
    int category = 0;
    int format = 0;
    QString keywords;       // Portuguese
    QString keywordsEnglish;
    // The abstracts, packed (the biggest texts of a source folder, held for the whole build):
    PackedText abstract;    // Portuguese, paragraphs separated by blank lines
    PackedText abstractEnglish;
    QString abstractHtml;   // from an HTML abstract file: shown in place of both abstracts
    QString doi;            // "10.1234/abc", or empty
    QString pages;          // in the printed proceedings: "16-29", "7", or empty
    QString fullPaper;      // its full paper in the source folder (papers/<ID>.pdf), or empty
    bool published() const { return status == QLatin1String("S"); }
};

// The person the organizer says an author's name is (authors.csv's column person).
struct AuthorPerson
{
    int author = 0;
    QString person;
    int line = 0; // in authors.csv
};

struct Authorship
{
    int paper = 0;
    int author = 0;
    int position = 0;
};

struct Session
{
    int id = 0;
    QString name;
    QDate day;
    QString start;  // "hh:mm" or empty
    QString end;
    int room = 0;
};

struct Placement
{
    int session = 0;
    int paper = 0;
    int position = 0;
};

struct SitePage
{
    QString name;   // index, comissao, patrocinadores
    QString title;
    QString html;   // the page's text, HTML written by the organizers
};

struct Congress
{
    QString name;
    QString acronym;
    QString place;
    QDate start;
    QDate end;
    QString publisher;
    QString timezone;
    // For the references, each optional: the congress's number in its series ("3"), the city
    // it was held in (when the place says more), what the proceedings are published on
    // ("1 CD-ROM"), the proceedings' title (when not "Anais do " + name).
    QString edition;
    QString city;
    QString medium;
    QString proceedings;
    QString siteHeading;     // the line under the acronym on the site pages
    QString siteDates;       // the line of dates and place on the site pages
    QString siteFooter;
    QString abstractHeading; // the line beside the acronym on the abstract pages
    QString abstractFooter;
    QString user;            // connection settings written into the image
    QString password;
    // The pictures' face of the congress, group [pictures].
    QString pictureTitle;    // the name under the wordmark; the name without "<acronym> - " by default
    QString pictureTitleEn;  // the same in English; may be empty
    QString country;         // after the place on the start window; "Brasil" by default
    QString colour;          // "#RRGGBB", the banner's; the program's green by default
    bool motif = false;      // the demo congress's culture of cells
    QString logo;            // as written: a picture in the source folder, checked by the source reader
    SourcePlace logoPlace;
    QString logoFile;        // its path once checked
    std::vector<SitePage> pages;
};

struct Proceedings
{
    Congress congress;
    std::vector<Named> categories;
    std::vector<Named> formats;
    std::vector<Named> rooms;
    std::vector<Named> authors;
    std::vector<AuthorPerson> authorPersons;
    std::vector<Paper> papers;
    std::vector<Authorship> authorships;
    std::vector<Session> sessions;
    std::vector<Placement> placements;
    QStringList pictures;     // files copied beside the abstract pages (paths in the source folder)
    QStringList sitePictures; // files copied beside the site pages
};

// The day of a session as the program shows and compares it: "15/10/2012 - Segunda-feira".
QString dayText(const QDate &day);

} // namespace Source
