#pragma once

#include "data/Queries.h"

#include <QString>

class QWidget;

// The browser window over a proceedings image, driven through its real controls, offscreen.
// Each measurement starts with the click (or key) that asks for the work and ends when the
// widget that shows its result has been painted; what leads up to the click is not measured.
class BrowserBench
{
public:
    explicit BrowserBench(const QString &imageDir);
    ~BrowserBench();
    BrowserBench(const BrowserBench &) = delete;
    BrowserBench &operator=(const BrowserBench &) = delete;

    // The search page's "Iniciar busca" until the count is painted.
    double search(const Queries::SearchCriteria &criteria);
    // The menu page's titles entry until the papers list is painted.
    double allByTitle();
    // The menu page's authors entry until the authors grid is painted; its rows are read afresh
    // (its persons once a connection).
    double authorsList();
    // A day's panel until the sessions of the day are painted (the first day).
    double sessionsOfDay();
    // A session's panel until its papers are painted (the first session of the first day).
    double papersOfSession();
    // A double-click on the author (the person listed under that ID_AUT) in the authors grid,
    // reached by a jump to its row, until the agenda is painted.
    double papersOfAuthor(int author);
    // With the row `row` of all papers by title current, Page Down until the list is painted.
    double pageDown(int row);
    // With all papers by title freshly listed, the list's scroll bar moved to `row` until the
    // list is painted there.
    double scrollTo(int row);

    int paperCount() const;

    // Detaches from the database (the data sets close); the next data set to open attaches.
    void detach();

    // Errors the default handler reported while the benchmark ran.
    static QStringList errors();

private:
    void showMenuPage();
    void prepareSearch(const Queries::SearchCriteria &criteria);
    void selectAuthor(int author);
};
