// The congress-scale benchmarks: each piece of work of the program beside its floor, run in
// turns, and a table of the medians.
//
//   mirzo_bench [--runs N] [--only TEXT] [--keys-only] [--image DIR] [--keys-image DIR] [--save FILE]
//               [--server-settings "NAME = VALUE;..."]
//   mirzo_bench --growth SMALL LARGE
//
// (bench/run.sh builds what it needs and runs it.) --only keeps the pieces of work whose name
// holds TEXT; --keys-only measures the image whose database has only the indexes of its keys;
// --image and --keys-image name the proceedings image and the one with only its keys' indexes,
// whose list jumps are measured too (the build's by default); --save writes the medians to FILE
// as well; --server-settings adds lines to the firebird.conf of the server the room of visitors
// uses. --growth compares two saved runs, at two sizes of proceedings.
//
// The proceedings image (a copy of the program beside the generated database and pages) and
// the programs it compares with are the ones the build made; see bench/CMakeLists.txt.
#include "BrowserBench.h"
#include "Floors.h"
#include "Processes.h"
#include "Table.h"
#include "Visitors.h"

#include "FirebirdServer.h"

#include "shell/Application.h"
#include "data/ConnectionSettings.h"
#include "data/DataSet.h"
#include "data/Database.h"
#include "data/SearchCatalog.h"
#include "data/UdtmMain.h"

#include <QFile>
#include <QFileInfo>
#include <QUuid>
#include <QSqlQuery>

#include <cstdio>
#include <functional>
#include <stdexcept>
#include <unordered_set>

namespace {
// The image measured: the one the build makes, or (--keys-only) the same with only the indexes
// of its keys.
QString imageDir = QStringLiteral(BENCH_IMAGE_DIR);
QString database = imageDir + QStringLiteral("/ORTUN_MIRZO2012.GDB");
// One frame at 60 Hz: what the eye can tell at best.
constexpr double oneFrameMs = 1000.0 / 60;

// The targets: start-up within and memory near the work the start window must do (the floor
// decodes a PNG the program does not need to); searches quick and
// near what the engine needs for their count; lists near the engine or within a frame; a page
// or a jump of a list within a frame.
const Target withinAttachFloor {1.0, 0, false};
const Target nearAttachFloor {1.1, 0, false};
const Target searchRows {0, 100, false};
const Target searchCount {1.2, 100, false};
const Target authorsPapers {0, 50, false};
const Target listRows {1.2, oneFrameMs, true};
const Target withinFrame {0, oneFrameMs, false};
const Target jumpWithinFrame {0, 16, false};

void say(const QString &text)
{
    std::fprintf(stderr, "%s\n", qPrintable(text));
}

// The engine of the image as shipped, for the browser measured here and for isql-fb: the image's
// own Firebird root, set before the client library loads, as the program sets it.
void useImageEngine(const QString &image)
{
    const QString root = image + QStringLiteral("/runtime/firebird");
    if (!QFileInfo::exists(root + QStringLiteral("/firebird.conf")))
        return;
    qputenv("FIREBIRD", QFile::encodeName(root));
    qputenv("FIREBIRD_MSG", QFile::encodeName(root));
    qputenv("FIREBIRD_BOOT_BUILD", "1");
}

// Runs each candidate once and keeps the fastest.
QString fastest(const QStringList &forms)
{
    QString best;
    double bestMs = 0;
    for (const QString &sql : forms) {
        const double ms = Processes::isqlMs(QStringLiteral(ISQL_FB), database, sql);
        if (best.isEmpty() || ms < bestMs) {
            best = sql;
            bestMs = ms;
        }
    }
    return best;
}

struct Reporting
{
    std::vector<Measurement> table;
    QStringList floorSql; // the SQL each isql floor ran
    QStringList notes;
};

// A room of twenty visitors searching at once, on one Firebird server on 127.0.0.1 and on the
// embedded engine sharing the file, beside one visitor alone on each. The room is meant for the
// server (README): its rows hold the 1.5x target. The embedded engine's rows are there to compare
// with: twenty engines sharing one file through the lock table spend more processor time on
// each search than one engine alone, which no target of the program's can hold.
void measureRoom(Reporting &out, int runs, const QString &serverSettings)
{
    say(QStringLiteral("a room of visitors..."));
    constexpr int visitors = 20;
    const QString password = QUuid::createUuid().toString(QUuid::Id128);
    FirebirdServer server(password, serverSettings);
    if (!serverSettings.isEmpty())
        out.notes << QStringLiteral("the server's settings: ") + QString(serverSettings).replace(QLatin1Char('\n'), QStringLiteral("; "));
    {
        // The server is the machine's Firebird with a root of its own, not the image's engine.
        const QByteArray boot = qgetenv("FIREBIRD_BOOT_BUILD");
        const QByteArray messages = qgetenv("FIREBIRD_MSG");
        qunsetenv("FIREBIRD_BOOT_BUILD");
        qunsetenv("FIREBIRD_MSG");
        const bool started = server.start();
        if (!boot.isEmpty()) {
            qputenv("FIREBIRD_BOOT_BUILD", boot);
            qputenv("FIREBIRD_MSG", messages);
        }
        if (!started)
            throw std::runtime_error("no Firebird server: " + server.errorString().toStdString());
    }
    const QString served = server.dataDir() + QStringLiteral("/ORTUN_MIRZO2012.GDB");
    if (!QFile::copy(database, served))
        throw std::runtime_error("cannot copy the database for the server");
    const ConnectionSettings settings = ConnectionSettings::load(imageDir + QLatin1Char('/') + ConnectionSettings::settingsFileName);
    struct Place
    {
        QString name;
        QString database;
        QString user;
        QString password;
        bool targeted; // whether its rows hold the room's target
    };
    const Place places[] = {{QStringLiteral("one server on 127.0.0.1"), server.attachName(served), QStringLiteral("SYSDBA"), password, true},
                            {QStringLiteral("the embedded engine"), database, settings.userName, settings.password, false}};
    for (const Place &place : places) {
        Visitors::Times alone;
        Visitors::Times room;
        for (int run = 0; run < runs; ++run) {
            const Visitors::Times one = Visitors::room(1, imageDir, place.database, place.user, place.password);
            const Visitors::Times many = Visitors::room(visitors, imageDir, place.database, place.user, place.password);
            alone.add(one);
            room.add(many);
            say(QStringLiteral("  %1: alone %2 / %3 ms, room p95 %4 / %5 ms")
                    .arg(place.name)
                    .arg(one.first.front(), 0, 'f', 1)
                    .arg(one.second.front(), 0, 'f', 1)
                    .arg(Visitors::percentile(many.first, 95), 0, 'f', 1)
                    .arg(Visitors::percentile(many.second, 95), 0, 'f', 1));
        }
        // What the room's next search waits on, at the p95 and for one alone: the visitor's own
        // processor time, its wait for a processor (the machine's load, the room's included),
        // and the rest, its wait for the database.
        const auto spent = [](const char *who, const Visitors::Times &times) {
            return QStringLiteral("%1 %2 ms = processor %3 + waiting for a processor %4 + waiting for the database %5")
                .arg(QLatin1String(who))
                .arg(Visitors::percentile(times.second, 95), 0, 'f', 1)
                .arg(Visitors::percentile(times.secondCpu, 95), 0, 'f', 1)
                .arg(Visitors::percentile(times.secondQueued, 95), 0, 'f', 1)
                .arg(Visitors::percentile(times.second, 95) - Visitors::percentile(times.secondCpu, 95)
                         - Visitors::percentile(times.secondQueued, 95),
                     0, 'f', 1);
        };
        out.notes << QStringLiteral("%1 visitors on %2, next search (p95 of each): %3; %4")
                         .arg(visitors)
                         .arg(place.name, spent("the room", room), spent("one alone", alone));
        const auto row = [&](const QString &search, const std::vector<double> &mine, const std::vector<double> &single, double percent) {
            Measurement m {QStringLiteral("%1 visitors on %2, %3 (p%4)").arg(visitors).arg(place.name, search).arg(percent),
                           QStringLiteral("one visitor alone, the same search")};
            m.ours = {Visitors::percentile(mine, percent)};
            m.floor = {median(single)};
            if (place.targeted)
                m.target = Target {1.5, 0, false};
            // Both are searches, which find more papers in bigger proceedings; the first also
            // reads the catalog.
            m.growth = Growth::Proportional;
            out.table.push_back(m);
        };
        for (const double percent : {50.0, 95.0}) {
            row(QStringLiteral("first search (author, catalog read)"), room.first, alone.first, percent);
            row(QStringLiteral("next search (title)"), room.second, alone.second, percent);
        }
    }
}

void measureStartup(Reporting &out, int runs)
{
    say(QStringLiteral("start-up..."));
    const QString ours = imageDir + QStringLiteral("/mirzo2012");
    const QString bare = QStringLiteral(BARE_WINDOW);
    // The floor attaches the same database as the program, with the program's own settings.
    const ConnectionSettings settings = ConnectionSettings::load(imageDir + QLatin1Char('/') + ConnectionSettings::settingsFileName);
    const QStringList attach {QStringLiteral("--attach"), settings.attachName(imageDir + QLatin1Char('/')), settings.userName,
                              settings.password};
    const QString probe = QStringLiteral(FIRST_PAINT_PROBE);
    const QString attachFloor = QStringLiteral("bare window attaching the database, same picture");
    const QString bareFloor = QStringLiteral("bare window, same picture");
    const QString textFloor = QStringLiteral("bare window attaching the database, same picture and line of text");
    const QStringList attachText = QStringList {QStringLiteral("--text")} + attach;
    Measurement time {QStringLiteral("start-up to the start menu painted"), attachFloor};
    Measurement memory {QStringLiteral("resident memory at the start menu"), attachFloor, QStringLiteral("MiB")};
    Measurement timeBare {QStringLiteral("start-up to the start menu painted (bare)"), bareFloor};
    Measurement memoryBare {QStringLiteral("resident memory at the start menu (bare)"), bareFloor, QStringLiteral("MiB")};
    // The start window draws a line of text, which the floor does not: the fonts' set-up and
    // drawing, beside the same floor drawing that line.
    Measurement timeText {QStringLiteral("start-up to the start menu painted (text)"), textFloor};
    Measurement memoryText {QStringLiteral("resident memory at the start menu (text)"), textFloor, QStringLiteral("MiB")};
    time.target = withinAttachFloor;
    memory.target = nearAttachFloor;
    // The first of each fills the file cache.
    Processes::startup(ours, probe);
    Processes::startup(bare, probe, attach);
    Processes::startup(bare, probe);
    Processes::startup(bare, probe, attachText);
    for (int run = 0; run < runs; ++run) {
        const Processes::Startup a = Processes::startup(ours, probe);
        const Processes::Startup f = Processes::startup(bare, probe, attach);
        const Processes::Startup b = Processes::startup(bare, probe);
        const Processes::Startup t = Processes::startup(bare, probe, attachText);
        for (Measurement *m : {&time, &timeBare, &timeText})
            m->ours.push_back(a.ms);
        for (Measurement *m : {&memory, &memoryBare, &memoryText})
            m->ours.push_back(a.kib / 1024);
        time.floor.push_back(f.ms);
        memory.floor.push_back(f.kib / 1024);
        timeBare.floor.push_back(b.ms);
        memoryBare.floor.push_back(b.kib / 1024);
        timeText.floor.push_back(t.ms);
        memoryText.floor.push_back(t.kib / 1024);
    }
    for (const Measurement &m : {time, memory, timeBare, memoryBare, timeText, memoryText})
        out.table.push_back(m);
}

// One query of the program: ours through the widgets, the floors through isql-fb.
struct QueryWork
{
    QString name;
    std::function<double()> ours;
    std::function<QStringList()> rowForms;
    std::function<QStringList()> countForms; // for the searches: the engine counting alone
    // For the words: what the word index and the engine's read of the first window of the papers
    // found (and the engine, for the other criteria) take for the same count, instead of isql-fb's
    // rows.
    std::function<Floors::WordSearch()> libraryFloor = {};
    Growth growth = Growth::Flat;
};

// A words search beside the word index's own search for the same words and the engine reading
// the first window of the papers found by key, plus the engine reading the keys the other
// criteria select (the floor's SQL when there is some). Beside it, for comparison, the same
// against the word index alone.
void measureAgainstLibrary(Reporting &out, BrowserBench &browser, const QueryWork &work, int runs)
{
    const QStringList countForms = work.countForms ? work.countForms() : QStringList();
    browser.detach();
    const QString count = countForms.isEmpty() ? QString() : fastest(countForms);
    const QString isql = count.isEmpty() ? QString() : QStringLiteral(" + isql-fb");
    const QString floorNumber = QString::number(out.floorSql.size() + 1);
    Measurement m {work.name, QStringLiteral("the word index + its first window by key%1, the same count (floor %2)").arg(isql, floorNumber)};
    Measurement alone {work.name + QStringLiteral(" (index alone)"), QStringLiteral("the word index%1 (floor %2)").arg(isql, floorNumber)};
    m.target = searchCount;
    m.growth = alone.growth = work.growth;
    for (int run = 0; run < runs; ++run) {
        work.ours();
        m.ours.push_back(work.ours());
        alone.ours.push_back(m.ours.back());
        browser.detach();
        const Floors::WordSearch floor = work.libraryFloor();
        const double engine = count.isEmpty() ? 0 : Processes::isqlMs(QStringLiteral(ISQL_FB), database, count);
        m.floor.push_back(floor.indexMs + floor.windowMs + engine);
        alone.floor.push_back(floor.indexMs + engine);
        say(QStringLiteral("  ours %1 ms, floor %2 ms (index %3 ms, window %4 ms)")
                .arg(m.ours.back(), 0, 'f', 1)
                .arg(m.floor.back(), 0, 'f', 1)
                .arg(floor.indexMs, 0, 'f', 1)
                .arg(floor.windowMs, 0, 'f', 1));
    }
    out.table.push_back(m);
    out.table.push_back(alone);
    out.floorSql << (count.isEmpty() ? QStringLiteral("(the word index, searched in ranges at once as the program does, and the program's statement of a window by key)") : count);
}

// The embedded engine lets one process at a time attach the database: before isql-fb runs, the
// browser detaches, and its next data set to open attaches again. Each run of ours follows a
// run of the same work that is not counted (it attaches and warms the engine's cache), as each
// isql-fb run of a statement follows one that is not counted.
void measureQuery(Reporting &out, BrowserBench &browser, const QueryWork &work, int runs)
{
    say(work.name + QStringLiteral("..."));
    work.ours(); // sets up what the floors need
    if (work.libraryFloor) {
        measureAgainstLibrary(out, browser, work, runs);
        return;
    }
    const QStringList rowForms = work.rowForms();
    const QStringList countForms = work.countForms ? work.countForms() : QStringList();
    browser.detach();
    const QString rows = fastest(rowForms);
    const QString count = countForms.isEmpty() ? QString() : fastest(countForms);
    Measurement againstRows {work.name, QStringLiteral("isql-fb, the same rows (floor %1)").arg(out.floorSql.size() + 1)};
    Measurement againstCount {work.name + QStringLiteral(" (count alone)"),
                              QStringLiteral("isql-fb, the same count (floor %1)").arg(out.floorSql.size() + 2)};
    againstRows.target = countForms.isEmpty() ? listRows : searchRows;
    againstCount.target = searchCount;
    againstRows.growth = againstCount.growth = work.growth;
    for (int run = 0; run < runs; ++run) {
        work.ours();
        const double ms = work.ours();
        browser.detach();
        againstRows.ours.push_back(ms);
        againstRows.floor.push_back(Processes::isqlMs(QStringLiteral(ISQL_FB), database, rows));
        if (!count.isEmpty()) {
            againstCount.ours.push_back(ms);
            againstCount.floor.push_back(Processes::isqlMs(QStringLiteral(ISQL_FB), database, count));
        }
        say(QStringLiteral("  ours %1 ms, floor %2 ms").arg(ms, 0, 'f', 1).arg(againstRows.floor.back(), 0, 'f', 1));
    }
    out.table.push_back(againstRows);
    out.floorSql << rows;
    if (!count.isEmpty()) {
        out.table.push_back(againstCount);
        out.floorSql << count;
    }
}

struct Author
{
    int id; // ID_AUT, the key the authors list holds for the person
    QString name; // as the list shows it
    int papers;   // published, linked under that spelling
};

// The person of the authors list with the most published papers under the spelling it shows
// (the list holds one ID_AUT a person: the spelling most of the person's papers use).
Author prolificAuthor()
{
    dtmMain->openAuthors();
    const std::vector<int> &listed = dtmMain->IBqryAutores->keys();
    const std::unordered_set<int> inList(listed.begin(), listed.end());
    QSqlQuery query(dtmMain->IBdbMain->handle());
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("SELECT TA.ID_AUT, UPPER(MIN(A.NOME)), COUNT(*) FROM TRAB_AUTOR TA\n"
                                   "JOIN AUTORES A ON A.ID_AUT = TA.ID_AUT JOIN TRABALHOS T ON T.ID_TRA = TA.ID_TRA\n"
                                   "WHERE T.STATUS = 'S' GROUP BY TA.ID_AUT ORDER BY COUNT(*) DESC, TA.ID_AUT")))
        throw std::runtime_error("no author");
    while (query.next())
        if (inList.contains(query.value(0).toInt()))
            return {query.value(0).toInt(), query.value(1).toString(), query.value(2).toInt()};
    throw std::runtime_error("no author in the authors list");
}

void measureQueries(Reporting &out, BrowserBench &browser, int runs, const std::function<bool(const QString &)> &wanted)
{
    const Queries::SearchCriteria none;
    const Queries::SearchCriteria surname {true, QStringLiteral("SILVA"), false, {}, false, {}, false, {}};
    const Queries::SearchCriteria plainName {true, QStringLiteral("CONCEICAO"), false, {}, false, {}, false, {}};
    const Queries::SearchCriteria titleWord {false, {}, true, QStringLiteral("ÁGUA"), false, {}, false, {}};
    const Queries::SearchCriteria plainTitle {false, {}, true, QStringLiteral("AGUA"), false, {}, false, {}};
    const Queries::SearchCriteria category {false, {}, false, {}, true, QStringLiteral("Ciências da Saúde"), false, {}};
    const Queries::SearchCriteria words {false, {}, false, {}, false, {}, true, QStringLiteral("POLITICAS PUBLICAS")};
    Queries::SearchCriteria wordsInCategory = words;
    wordsInCategory.byCategory = true;
    wordsInCategory.category = category.category;
    const auto library = [](const Queries::SearchCriteria &c) {
        return [c] { return Floors::wordSearch(imageDir, dtmMain->IBdbMain->connectionName(), c.words); };
    };
    const auto keysCount = [](const Queries::SearchCriteria &c) { return [c] { return Floors::keysCount(c); }; };
    const auto search = [&browser](const Queries::SearchCriteria &c) { return [&browser, c] { return browser.search(c); }; };
    const auto rows = [](const Queries::SearchCriteria &c) { return [c] { return Floors::searchRows(c); }; };
    const auto count = [](const Queries::SearchCriteria &c) { return [c] { return Floors::searchCount(c); }; };
    const Author author = prolificAuthor();
    dtmMain->IBqryAutores->close();
    const auto day = [] { return dtmMain->IBqryDiaSessao->textAt(0, QStringLiteral("DIA")); };
    const auto session = [] { return dtmMain->IBqrySessao->textAt(0, QStringLiteral("ID_SES")).toInt(); };

    const Growth grows = Growth::Proportional;
    const std::vector<QueryWork> works {
        {QStringLiteral("search, no criteria"), search(none), rows(none), count(none), {}, grows},
        {QStringLiteral("search, author \"SILVA\""), search(surname), rows(surname), count(surname), {}, grows},
        {QStringLiteral("search, title \"ÁGUA\""), search(titleWord), rows(titleWord), count(titleWord), {}, grows},
        {QStringLiteral("search, author \"CONCEICAO\" (no accents)"), search(plainName), rows(plainName), count(plainName), {}, grows},
        {QStringLiteral("search, title \"AGUA\" (no accents)"), search(plainTitle), rows(plainTitle), count(plainTitle), {}, grows},
        {QStringLiteral("search, category"), search(category), rows(category), count(category), {}, grows},
        {QStringLiteral("search, words \"POLITICAS PUBLICAS\""), search(words), {}, {}, library(words), grows},
        {QStringLiteral("search, words + category"), search(wordsInCategory), {}, keysCount(wordsInCategory), library(words), grows},
        {QStringLiteral("all papers by title"), [&browser] { return browser.allByTitle(); }, &Floors::allByTitleRows, {}},
        {QStringLiteral("authors list"), [&browser] { return browser.authorsList(); }, &Floors::authorsRows, {}},
        {QStringLiteral("sessions of a day"), [&browser] { return browser.sessionsOfDay(); },
         [day] { return Floors::sessionsOfDayRows(day()); }, {}},
        {QStringLiteral("papers of a session"), [&browser] { return browser.papersOfSession(); },
         [day, session] { return Floors::papersOfSessionRows(day(), session()); }, {}},
        // The most prolific author, who has more papers in a bigger congress: the agenda reads
        // and orders each of them, and its co-authors list holds theirs.
        {QStringLiteral("papers of an author"), [&browser, author] { return browser.papersOfAuthor(author.id); },
         [author] { return Floors::papersOfAuthorRows(author.name); }, {}, {}, grows},
    };
    for (const QueryWork &work : works)
        if (wanted(work.name))
            measureQuery(out, browser, work, runs);
    if (wanted(QStringLiteral("papers of an author")) && !out.table.empty())
        out.table.back().target = authorsPapers;
    out.notes << QStringLiteral("papers of an author: %1 (ID_AUT %2), %3 papers").arg(author.name).arg(author.id).arg(author.papers);
    const SearchCatalog &catalog = dtmMain->searchCatalog();
    out.notes << QStringLiteral("search catalog: %1 papers, %2 authors, %3 MiB")
                     .arg(catalog.paperCount())
                     .arg(catalog.authorCount())
                     .arg(double(catalog.memory()) / (1024 * 1024), 0, 'f', 1);
}

// The first search of a browser freshly attached, as the start window leaves it once painted
// (the search catalog being read ahead), against the same search warm.
void measureColdSearch(Reporting &out, int runs)
{
    say(QStringLiteral("first search after start..."));
    const Queries::SearchCriteria surname {true, QStringLiteral("SILVA"), false, {}, false, {}, false, {}};
    Measurement m {QStringLiteral("first search after start, author \"SILVA\" (cold)"),
                   QStringLiteral("the same search warm")};
    m.growth = Growth::Proportional;
    for (int run = 0; run < runs; ++run) {
        BrowserBench browser(imageDir);
        dtmMain->readSearchCatalogAhead();
        m.ours.push_back(browser.search(surname));
        dtmMain->searchCatalog(); // the read ahead ends
        browser.search(surname);
        m.floor.push_back(browser.search(surname));
        say(QStringLiteral("  cold %1 ms, warm %2 ms").arg(m.ours.back(), 0, 'f', 1).arg(m.floor.back(), 0, 'f', 1));
    }
    out.table.push_back(m);
}

// The authors list opened first in a browser freshly attached, as the start window leaves it
// once painted (the persons being read ahead), against the same list opened again.
void measureFirstAuthorsList(Reporting &out, int runs)
{
    say(QStringLiteral("authors list, first after start..."));
    Measurement m {QStringLiteral("authors list, first after start"), QStringLiteral("the same list opened again")};
    m.target = Target {0, 100, false};
    // Opened as soon as the read ahead starts, it waits for every person to be read and grouped:
    // work that grows with the authors, as the first search's catalog read does.
    m.growth = Growth::Proportional;
    for (int run = 0; run < runs; ++run) {
        BrowserBench browser(imageDir);
        dtmMain->readAuthorsAhead();
        m.ours.push_back(browser.authorsList());
        browser.authorsList();
        m.floor.push_back(browser.authorsList());
        say(QStringLiteral("  first %1 ms, again %2 ms").arg(m.ours.back(), 0, 'f', 1).arg(m.floor.back(), 0, 'f', 1));
    }
    out.table.push_back(m);
}

// Page Down at the first, the middle and the last of all papers by title, and the scroll bar
// dragged to the middle and to the last; `suffix` names the image.
void measurePaging(Reporting &out, BrowserBench &browser, int runs, bool pageDown, const QString &suffix)
{
    say(QStringLiteral("page-down and scroll bar%1...").arg(suffix));
    browser.allByTitle();
    const int count = browser.paperCount();
    out.notes << QStringLiteral("all papers by title%1: %2 rows; the middle row is %3").arg(suffix).arg(count).arg(count / 2 + 1);
    const std::vector<std::pair<int, QString>> rows {{0, QStringLiteral("the first row")},
                                                     {count / 2, QStringLiteral("the middle row")},
                                                     {count - 1, QStringLiteral("the last row")}};
    for (const auto &[row, name] : rows) {
        if (!pageDown)
            break;
        Measurement m {QStringLiteral("page-down at ") + name + suffix, QStringLiteral("one frame at 60 Hz")};
        m.fixedFloor = oneFrameMs;
        m.target = withinFrame;
        browser.pageDown(row); // reaches the row: a jump there is not a page-down
        for (int run = 0; run < runs; ++run)
            m.ours.push_back(browser.pageDown(row));
        out.table.push_back(m);
    }
    for (const auto &[row, name] : rows) {
        if (row == 0)
            continue;
        Measurement m {QStringLiteral("scroll bar to ") + name + suffix, QStringLiteral("one frame at 60 Hz")};
        m.fixedFloor = oneFrameMs;
        m.target = jumpWithinFrame;
        for (int run = 0; run < runs; ++run)
            m.ours.push_back(browser.scrollTo(row));
        out.table.push_back(m);
    }
}

QString readAll(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + path.toStdString());
    return QString::fromUtf8(file.readAll());
}

void writeAll(const QString &path, const QString &text)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text.toUtf8()) < 0)
        throw std::runtime_error("cannot write " + path.toStdString());
}

QString option(const QStringList &arguments, const char *name)
{
    const qsizetype at = arguments.indexOf(QLatin1String(name));
    return at > 0 && at + 1 < arguments.size() ? arguments.at(at + 1) : QString();
}
} // namespace

int main(int argc, char *argv[])
{
    if (argc > 1 && qstrcmp(argv[1], "--visitor") == 0) {
        prepareProcessEnvironment();
        QCoreApplication app(argc, argv);
        try {
            return Visitors::runVisitor(app.arguments().mid(2));
        } catch (const std::exception &error) {
            std::fprintf(stderr, "mirzo_bench --visitor: %s\n", error.what());
            return 1;
        }
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    prepareProcessEnvironment();
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    Application app(argc, argv);
    const QString runsOption = option(app.arguments(), "--runs");
    const int runs = runsOption.isEmpty() ? 5 : std::max(1, runsOption.toInt());
    const QString only = option(app.arguments(), "--only");
    if (app.arguments().contains(QLatin1String("--keys-only"))) {
        imageDir = QStringLiteral(BENCH_KEYS_DIR);
        database = imageDir + QStringLiteral("/ORTUN_MIRZO2012.GDB");
    }
    const auto wanted = [&only](const QString &work) { return work.contains(only); };
    try {
        const QStringList arguments = app.arguments();
        const qsizetype growth = arguments.indexOf(QStringLiteral("--growth"));
        if (growth > 0 && growth + 2 < arguments.size()) {
            std::printf("%s\n", qPrintable(formatGrowth(readAll(arguments.at(growth + 1)), readAll(arguments.at(growth + 2)))));
            return 0;
        }
        if (const QString image = option(arguments, "--image"); !image.isEmpty()) {
            imageDir = image;
            database = imageDir + QStringLiteral("/ORTUN_MIRZO2012.GDB");
        }
        useImageEngine(imageDir);
        const QString keysOption = option(arguments, "--keys-image");
        const QString keysImage = keysOption.isEmpty() ? QStringLiteral(BENCH_KEYS_DIR) : keysOption;
        Reporting out;
        if (wanted(QStringLiteral("start-up")))
            measureStartup(out, runs);
        if (wanted(QStringLiteral("first search")))
            measureColdSearch(out, runs);
        if (wanted(QStringLiteral("authors list, first")))
            measureFirstAuthorsList(out, runs);
        int papers = 0;
        {
            BrowserBench browser(imageDir);
            measureQueries(out, browser, runs, wanted);
            if (wanted(QStringLiteral("page-down")) || wanted(QStringLiteral("scroll bar")))
                measurePaging(out, browser, runs, wanted(QStringLiteral("page-down")), {});
            browser.allByTitle();
            papers = browser.paperCount();
        }
        if (wanted(QStringLiteral("scroll bar")) && keysImage != imageDir
            && QFile::exists(keysImage + QStringLiteral("/ORTUN_MIRZO2012.GDB"))) {
            BrowserBench browser(keysImage);
            measurePaging(out, browser, runs, false, QStringLiteral(" (keys only)"));
        }
        if (wanted(QStringLiteral("visitors")))
            measureRoom(out, std::min(runs, 3), option(arguments, "--server-settings").replace(QLatin1Char(';'), QLatin1Char('\n')));
        std::printf("%d runs each, ours and its floor in turns; medians.\n\n%s\n\n", runs,
                    qPrintable(formatTable(out.table)));
        for (const QString &note : std::as_const(out.notes))
            std::printf("%s\n", qPrintable(note));
        std::printf("\n");
        for (qsizetype i = 0; i < out.floorSql.size(); ++i)
            std::printf("floor %lld:\n%s\n\n", static_cast<long long>(i + 1), qPrintable(out.floorSql.at(i)));
        if (const QString save = option(arguments, "--save"); !save.isEmpty())
            writeAll(save, QStringLiteral("papers\t%1\n").arg(papers) + tabulate(out.table));
        return 0;
    } catch (const std::exception &error) {
        std::fprintf(stderr, "mirzo_bench: %s\n", error.what());
        return 1;
    }
}
