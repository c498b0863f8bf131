// The visitor's own agenda in the data layer: the programme as written, the agenda kept in a
// private data folder across runs (forgotten, a folder that cannot be written, a damaged or
// foreign file, ids the proceedings do not hold), its clashes, gaps and papers in two sessions,
// and what is on now at the moments of a congress that matter.
#include "DataSupport.h"

#include "data/AgendaPlan.h"
#include "data/AgendaStore.h"
#include "data/NowSchedule.h"
#include "data/UdtmMain.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace TestSupport;

namespace {

CongressSettings fixtureCongress()
{
    CongressSettings congress;
    congress.acronym = QStringLiteral("MIRZO 2012");
    congress.start = QDate(2012, 10, 15);
    congress.end = QDate(2012, 10, 17);
    return congress;
}

PaperRecord placed(const QString &id, const QString &session, const QString &day, const QString &start,
                   const QString &end, const QString &room)
{
    PaperRecord p;
    p.id = id;
    p.title = QStringLiteral("Trabalho ") + id;
    p.sessionId = session;
    p.sessionName = QStringLiteral("Sessão ") + session;
    p.day = day;
    p.start = start;
    p.end = end;
    p.room = room;
    return p;
}

QStringList ids(const QList<PaperRecord> &papers)
{
    QStringList list;
    for (const PaperRecord &p : papers)
        list << p.id + QLatin1Char('@') + p.sessionId;
    return list;
}

QStringList sessionIds(const QList<NowSchedule::Session> &sessions)
{
    QStringList list;
    for (const NowSchedule::Session &s : sessions)
        list << s.id;
    return list;
}

bool isFixturePaper(const QString &id)
{
    return dtmMain->programme().isPublished(id);
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

class MyAgendaTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_home;

private slots:
    void initTestCase()
    {
        createDataModule();
    }
    void cleanupTestCase()
    {
        destroyDataModule();
        AgendaStore::setFolder({});
    }
    void init()
    {
        QVERIFY(m_home.isValid());
        QDir(m_home.path()).removeRecursively();
        QDir().mkpath(m_home.path());
        AgendaStore::setFolder(m_home.filePath(QStringLiteral("dados/mirzo2012")));
    }

    // ---- the programme ----

    void programmeKeepsTheOrganizersTexts()
    {
        const Programme &programme = dtmMain->programme();
        // Nine published papers with authors in sessions (paper 10 has no authors, so no list shows
        // it); paper 9 is in none, 11 and 12 are not published.
        QCOMPARE(programme.placements().size(), 9);
        QCOMPARE(ids(programme.placements()).mid(0, 5),
                 (QStringList{"13@2", "4@3", "7@3", "2@1", "1@1"})); // by day, time, room, order
        QCOMPARE(programme.placementsOf(QStringLiteral("1")).constFirst().title,
                 QStringLiteral("Agroecologia e segurança alimentar no semiárido baiano"));
        QCOMPARE(programme.placementsOf(QStringLiteral("1")).constFirst().authors,
                 (QStringList{"JOÃO PEREIRA SANTOS", "Maria Silva"})); // as stored
        QVERIFY(programme.isPublished(QStringLiteral("9")));
        QVERIFY(!programme.isPublished(QStringLiteral("11")));
        QVERIFY(programme.placementsOf(QStringLiteral("11")).isEmpty());
    }

    // ---- where the agenda is kept ----

    void keptAcrossTwoRunsAndForgotten()
    {
        const CongressSettings congress = fixtureCongress();
        const QString path = QDir(AgendaStore::folder()).filePath(QStringLiteral("mirzo2012_2012-10-15_2012-10-17.agenda.json"));
        {
            AgendaStore first(congress, isFixturePaper);
            QCOMPARE(first.filePath(), path);
            QVERIFY(!first.sessionOnly());
            QVERIFY(!QFileInfo::exists(m_home.filePath(QStringLiteral("dados")))); // nothing until a star
            first.setStarred(QStringLiteral("4"), true);
            first.setStarred(QStringLiteral("1"), true);
            first.toggle(QStringLiteral("9"));
            first.toggle(QStringLiteral("9"));
            QVERIFY(first.kept());
        }
        AgendaStore second(congress, isFixturePaper);
        QCOMPARE(second.papers(), (QStringList{"4", "1"}));
        QVERIFY(second.takeNotice().isEmpty());
        second.forget();
        QVERIFY(!QFileInfo::exists(path));
        QVERIFY(second.papers().isEmpty());
        AgendaStore third(congress, isFixturePaper);
        QVERIFY(third.papers().isEmpty());
        // No file left half-written beside it.
        QCOMPARE(QDir(AgendaStore::folder()).entryList(QDir::Files | QDir::Hidden), QStringList());
    }

    // A folder that cannot be made (its parent is a file: so even for root): the agenda holds for
    // the session, and nothing is written.
    void folderThatCannotBeWritten()
    {
        writeFile(m_home.filePath(QStringLiteral("arquivo")), "x");
        AgendaStore::setFolder(m_home.filePath(QStringLiteral("arquivo/mirzo2012")));
        AgendaStore store(fixtureCongress(), isFixturePaper);
        QVERIFY(store.sessionOnly());
        store.setStarred(QStringLiteral("4"), true);
        QCOMPARE(store.papers(), QStringList{"4"});
        QVERIFY(!store.kept());
        QCOMPARE(entries(m_home.path()), QStringList{"arquivo"});
    }

    void damagedOrForeignFileIsSetAside_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("why");
        QTest::newRow("not JSON") << QByteArray("\x89PNG\r\n garbage {") << "não é um arquivo de agenda legível";
        QTest::newRow("cut short") << QByteArray("{\"kind\":\"mirzo-agenda\",\"congress\":\"MIRZO 2012\",\"pap")
                                   << "não é um arquivo de agenda legível";
        QTest::newRow("an array") << QByteArray("[4, 1]") << "não é um arquivo de agenda legível";
        QTest::newRow("another kind") << QByteArray("{\"kind\":\"x\",\"papers\":[4]}") << "não é um arquivo de agenda legível";
        QTest::newRow("another congress")
            << QByteArray("{\"kind\":\"mirzo-agenda\",\"congress\":\"OUTRO 2013\",\"start\":\"2012-10-15\",\"end\":\"2012-10-17\",\"papers\":[4]}")
            << "é de outro congresso";
    }
    void damagedOrForeignFileIsSetAside()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, why);
        QDir().mkpath(AgendaStore::folder());
        const QString path = QDir(AgendaStore::folder()).filePath(AgendaStore::fileName(fixtureCongress()));
        writeFile(path, content);
        AgendaStore store(fixtureCongress(), isFixturePaper);
        QVERIFY(store.papers().isEmpty());
        const QString notice = store.takeNotice();
        QVERIFY2(notice.contains(why) && notice.contains(QDir::toNativeSeparators(path)), qPrintable(notice));
        QVERIFY(store.takeNotice().isEmpty()); // said once
        QVERIFY(!QFileInfo::exists(path));
        const QStringList aside = QDir(AgendaStore::folder()).entryList({QStringLiteral("*.posta-de-lado-*")}, QDir::Files);
        QCOMPARE(aside.size(), 1);
        QFile kept(QDir(AgendaStore::folder()).filePath(aside.constFirst()));
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), content); // set aside as it was, never overwritten
        store.setStarred(QStringLiteral("7"), true);
        QCOMPARE(AgendaStore(fixtureCongress(), isFixturePaper).papers(), QStringList{"7"});
    }

    void unknownPapersAreDroppedAndNamed()
    {
        QDir().mkpath(AgendaStore::folder());
        writeFile(QDir(AgendaStore::folder()).filePath(AgendaStore::fileName(fixtureCongress())),
                  "{\"kind\":\"mirzo-agenda\",\"congress\":\"MIRZO 2012\",\"start\":\"2012-10-15\",\"end\":\"2012-10-17\","
                  "\"papers\":[4, 999, 11, \"7\", \"x'; DROP\", 4, -3, {\"a\":1}]}");
        AgendaStore store(fixtureCongress(), isFixturePaper);
        QCOMPARE(store.papers(), (QStringList{"4", "7"}));
        const QString notice = store.takeNotice();
        QVERIFY2(notice.endsWith(QStringLiteral(": 999, 11, x'; DROP, -3, ?")), qPrintable(notice));
    }

    // The program's own agenda keeps, of the papers a kept file names, those the programme holds
    // as published, looked up before the programme is read.
    void programsAgendaKeepsPublishedPapers()
    {
        destroyDataModule();
        createDataModule();
        const CongressSettings congress = dtmMain->congress();
        QDir().mkpath(AgendaStore::folder());
        writeFile(QDir(AgendaStore::folder()).filePath(AgendaStore::fileName(congress)),
                  QStringLiteral("{\"kind\":\"mirzo-agenda\",\"congress\":\"%1\",\"start\":\"%2\",\"end\":\"%3\","
                                 "\"papers\":[4, 11, 12, \"007\", \"+9\", 13, 999, 10]}")
                      .arg(congress.acronym, congress.start.toString(Qt::ISODate), congress.end.toString(Qt::ISODate))
                      .toUtf8());
        const QStringList kept = dtmMain->myAgenda().papers();
        QCOMPARE(kept, (QStringList{"4", "13", "10"}));
        for (const char *paper : {"4", "11", "12", "007", "+9", "13", "999", "10"})
            QCOMPARE(kept.contains(QLatin1String(paper)), dtmMain->programme().isPublished(QLatin1String(paper)));
    }

    // ---- the plan ----

    // Papers 1 (14:00, Sala 2) and 4 (14:00, Auditório) clash; the opening lecture ends at 10:00,
    // so four hours are free before them; paper 9 is in no session; the poster session clashes
    // with nothing.
    void planWithClashAndGap()
    {
        const PaperRecord nine = dtmMain->paper(QStringLiteral("9"));
        const AgendaPlan plan(dtmMain->programme(), {"1", "4", "13", "3", "9"}, {nine});
        QStringList shown;
        for (const AgendaPlan::Item &item : plan.items())
            shown << item.paper.id + QLatin1Char('@') + item.paper.sessionId;
        QCOMPARE(shown, (QStringList{"13@2", "4@3", "1@1", "3@4", "9@"}));
        const QList<AgendaPlan::Item> &items = plan.items();
        QCOMPARE(items[0].clashes, QList<int>());
        QCOMPARE(items[1].clashes, QList<int>{2});
        QCOMPARE(items[2].clashes, QList<int>{1});
        QCOMPARE(items[1].freeMinutesBefore, 240);
        QCOMPARE(items[2].freeMinutesBefore, 0);
        QCOMPARE(items[3].clashes, QList<int>());
        QVERIFY(items[3].slot.allDay);
        QVERIFY(!items[4].scheduled());
        QCOMPARE(plan.clashCount(), 2);
        QCOMPARE(AgendaPlan::timeText(items[3].paper), QStringLiteral("até 12:00 / until 12:00"));
        QCOMPARE(AgendaPlan::duration(240), QStringLiteral("4 h 00"));
    }

    // A paper presented twice is offered in both sessions, and the two never clash with each other;
    // the same room at the same time is no clash; the free time counts from the latest end.
    void paperInTwoSessions()
    {
        const QString day = QStringLiteral("15/10/2012 - Segunda-feira");
        const Programme programme({placed("1", "1", day, "09:00", "12:00", "A"), placed("1", "2", day, "10:00", "11:00", "B"),
                                   placed("2", "3", day, "10:30", "11:30", "A"), placed("3", "4", day, "13:00", "14:00", "C")},
                                  {"1", "2", "3"}, QStringLiteral("America/Sao_Paulo"));
        const AgendaPlan plan(programme, {"1", "2", "3"});
        const QList<AgendaPlan::Item> &items = plan.items();
        QCOMPARE(items.size(), 4);
        QCOMPARE(items[0].alsoIn, QList<int>{1});
        QCOMPARE(items[1].alsoIn, QList<int>{0});
        QCOMPARE(items[0].clashes, QList<int>());      // paper 2 is in the same room
        QCOMPARE(items[1].clashes, QList<int>{2});     // room B against paper 2 in room A
        QCOMPARE(items[3].freeMinutesBefore, 60);      // 12:00, not 11:30, to 13:00
    }

    // ---- now ----

    void nowAtTheMomentsThatMatter_data()
    {
        QTest::addColumn<QDateTime>("moment");
        QTest::addColumn<int>("when");
        QTest::addColumn<QStringList>("running");
        QTest::addColumn<QStringList>("next");
        const QTimeZone zone("America/Sao_Paulo");
        const auto at = [&zone](int day, int h, int m) { return QDateTime(QDate(2012, 10, day), QTime(h, m), zone); };
        // Sessions holding a starred paper (paper 1, session 1) come first.
        QTest::newRow("before: the first day") << at(14, 12, 0) << int(NowSchedule::When::Before) << QStringList()
                                               << QStringList{"1", "2", "3"};
        QTest::newRow("during a session") << at(15, 9, 0) << int(NowSchedule::When::During) << QStringList{"2"}
                                          << QStringList();
        QTest::newRow("between sessions") << at(15, 13, 15) << int(NowSchedule::When::During) << QStringList()
                                          << QStringList{"1", "3"};
        QTest::newRow("a poster session all morning") << at(16, 10, 0) << int(NowSchedule::When::During)
                                                      << QStringList{"4"} << QStringList();
        QTest::newRow("in the last session") << at(17, 11, 29) << int(NowSchedule::When::During) << QStringList{"6"}
                                             << QStringList();
        QTest::newRow("after: the last day") << at(17, 11, 30) << int(NowSchedule::When::After) << QStringList()
                                             << QStringList{"6"};
        // The clock's own zone does not matter: 16:30 UTC is 13:30 in São Paulo.
        QTest::newRow("a clock in UTC") << QDateTime(QDate(2012, 10, 15), QTime(16, 30), Qt::UTC)
                                        << int(NowSchedule::When::During) << QStringList() << QStringList{"1", "3"};
    }
    void nowAtTheMomentsThatMatter()
    {
        QFETCH(QDateTime, moment);
        QFETCH(int, when);
        QFETCH(QStringList, running);
        QFETCH(QStringList, next);
        const NowSchedule now(dtmMain->programme(), {"1"}, moment);
        QCOMPARE(int(now.when()), when);
        QCOMPARE(sessionIds(now.running()), running);
        QCOMPARE(sessionIds(now.next()), next);
        for (const NowSchedule::Session &session : now.running() + now.next()) {
            if (session.id == QLatin1String("1")) {
                QCOMPARE(session.starred, 1);
                QCOMPARE(session.papers.constFirst().id, QStringLiteral("1")); // the starred paper first
            }
        }
    }

    // A night session runs past midnight; one after midnight is "next" from the evening before.
    void nowAcrossMidnight()
    {
        const QString first = QStringLiteral("15/10/2012 - Segunda-feira");
        const QString second = QStringLiteral("16/10/2012 - Terça-feira");
        const Programme programme({placed("1", "1", first, "22:30", "00:30", "A"), placed("2", "2", second, "00:20", "01:00", "B"),
                                   placed("3", "3", second, "09:00", "10:00", "A")},
                                  {"1", "2", "3"}, QStringLiteral("America/Sao_Paulo"));
        const QTimeZone zone("America/Sao_Paulo");
        const NowSchedule evening(programme, {}, QDateTime(QDate(2012, 10, 15), QTime(23, 30), zone));
        QCOMPARE(sessionIds(evening.running()), QStringList{"1"});
        QCOMPARE(sessionIds(evening.next()), QStringList{"2"});
        const NowSchedule night(programme, {}, QDateTime(QDate(2012, 10, 16), QTime(0, 25), zone));
        QCOMPARE(night.when(), NowSchedule::When::During);
        QCOMPARE(sessionIds(night.running()), (QStringList{"1", "2"}));
        QCOMPARE(sessionIds(night.next()), QStringList());
    }

    void clockIsASeam()
    {
        const QDateTime set(QDate(2012, 10, 15), QTime(12, 0), Qt::UTC);
        NowSchedule::setClock([set] { return set; });
        QCOMPARE(NowSchedule::now(), set);
        NowSchedule::setClock({});
        QVERIFY(qAbs(NowSchedule::now().secsTo(QDateTime::currentDateTimeUtc())) < 60);
    }
};

MIRZO_DATA_TEST_MAIN(MyAgendaTest)
#include "tst_myagenda.moc"
