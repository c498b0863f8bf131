// One entry per person in the authors list: names typed in different case, accents, punctuation
// and spacing fall together, shown as most of their papers spell them, in alphabetical order;
// the organizer's persons (AUTOR_PESSOA) merge names or keep them apart; near-duplicates are
// found for the organizer to confirm; an author's co-authors are persons of the list.
#include "DataSupport.h"

#include "data/AuthorGroups.h"
#include "data/AuthorListStore.h"
#include "data/DataSet.h"
#include "data/OptionalTables.h"
#include "data/Queries.h"
#include "data/UdtmMain.h"

#include <cstring>

namespace {
// "id|name|papers|person" -> a spelling.
std::vector<AuthorGroups::Spelling> spellings(const QStringList &rows)
{
    std::vector<AuthorGroups::Spelling> all;
    for (const QString &row : rows) {
        const QStringList f = row.split(QLatin1Char('|'));
        all.push_back({f.value(0).toInt(), f.value(1), f.value(2, QStringLiteral("1")).toInt(), f.value(3)});
    }
    return all;
}

// Each person of the list, in its order, as "SHOWN NAME=id,id" (its ID_AUTs sorted).
QStringList persons(const AuthorGroups &groups)
{
    QStringList shown;
    for (const int author : groups.listed()) {
        std::vector<int> members = groups.membersOf(author);
        std::sort(members.begin(), members.end());
        QStringList ids;
        for (const int id : members)
            ids << QString::number(id);
        shown << groups.shownName(author) + QLatin1Char('=') + ids.join(QLatin1Char(','));
    }
    return shown;
}

} // namespace

class AuthorsTest : public QObject
{
    Q_OBJECT
private slots:
    void grouping_data()
    {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QStringList>("expected");
        // Shown as most papers spell it (upper-cased), alphabetically; a tie goes to the first in
        // alphabetical order (lower case before upper).
        QTest::newRow("fold together")
            << QStringList {"1|João Silva|2", "2|JOAO SILVA|1", "3|Silva, João|1", "4|J. Silva|1", "5|J  Silva|2",
                            "6|Ana Lima|1", "7|ANA LIMA|1"}
            << QStringList {"ANA LIMA=6,7", "J  SILVA=4,5", "JOÃO SILVA=1,2", "SILVA, JOÃO=3"};
        QTest::newRow("merge") << QStringList {"1|João Silva|2|js", "4|J. Silva|1|js", "3|Silva, João|1|JS"}
                               << QStringList {"JOÃO SILVA=1,3,4"};
        // A name given no person goes with the names it folds with.
        QTest::newRow("merge takes the folded names") << QStringList {"1|João Silva|1|js", "4|J. Silva|3|js", "2|JOAO SILVA|1"}
                                                      << QStringList {"J. SILVA=1,2,4"};
        QTest::newRow("keep apart") << QStringList {"1|Maria Santos|1|usp", "2|MARIA SANTOS|1|unb"}
                                    << QStringList {"MARIA SANTOS=1", "MARIA SANTOS=2"};
        // Folding with two persons, it cannot tell which: it stays a person of its own.
        QTest::newRow("kept apart, a third unnamed") << QStringList {"1|Maria Santos|1|usp", "2|MARIA SANTOS|1|unb", "3|maria santos|1"}
                                                     << QStringList {"MARIA SANTOS=1", "MARIA SANTOS=2", "MARIA SANTOS=3"};
        QTest::newRow("one person named apart") << QStringList {"1|Ana Lima|1|a", "2|ANA LIMA|1"}
                                                << QStringList {"ANA LIMA=1,2"};
    }

    void grouping()
    {
        QFETCH(QStringList, rows);
        QFETCH(QStringList, expected);
        const AuthorGroups groups = AuthorGroups::of(spellings(rows));
        QCOMPARE(persons(groups), expected);
        const std::optional<AuthorGroups> unpacked = AuthorGroups::unpacked(groups.packed());
        QVERIFY(unpacked);
        QCOMPARE(persons(*unpacked), expected);
        for (const int author : groups.listed())
            QCOMPARE(groups.rowOf(author), int(std::find(groups.listed().begin(), groups.listed().end(), author) - groups.listed().begin()));
        QVERIFY(groups.spellingsOf(99).isEmpty());
        QCOMPARE(groups.personOf(99), 0);
    }

    void spellingsOfAPerson()
    {
        const AuthorGroups groups = AuthorGroups::of(spellings({"1|João Silva|2", "2|JOAO SILVA|1", "4|J. Silva|1", "5|J  Silva|2"}));
        QCOMPARE(groups.spellingsOf(2), (QStringList {QStringLiteral("João Silva"), QStringLiteral("JOAO SILVA")}));
        QCOMPARE(groups.spellingsOf(4), (QStringList {QStringLiteral("J  Silva"), QStringLiteral("J. Silva")}));
        QCOMPARE(groups.personOf(4), 5);
        QVERIFY(!groups.sharesFoldedName(1));
        const AuthorGroups apart = AuthorGroups::of(spellings({"1|Maria Santos|1|usp", "2|MARIA SANTOS|1|unb", "3|Ana Lima|1"}));
        QVERIFY(apart.sharesFoldedName(1) && apart.sharesFoldedName(2) && !apart.sharesFoldedName(3));
        QVERIFY(apart.confirmed(1) && !apart.confirmed(3));
    }

    // A block that is not one of persons is refused, whatever is wrong in it.
    void brokenBlocks_data()
    {
        QTest::addColumn<int>("keep");  // bytes kept, -1 all
        QTest::addColumn<int>("at");    // a 32-bit value overwritten there, -1 none
        QTest::addColumn<quint32>("value");
        // Of seven spellings and four persons: the mark and counts (12 bytes), ID_AUT (28), the
        // persons' ends (16), their flags (4), the places by ID_AUT (28), the names' ends (28).
        QTest::newRow("nothing") << 0 << -1 << 0u;
        QTest::newRow("cut short") << 100 << -1 << 0u;
        QTest::newRow("another mark") << -1 << 0 << 0x4c410002u;
        QTest::newRow("more persons than spellings") << -1 << 8 << 8u;
        QTest::newRow("a person holding none") << -1 << 40 << 0u;
        QTest::newRow("a place twice") << -1 << 64 << 0u;
        QTest::newRow("a name ending past the names") << -1 << 88 << 1000u;
    }

    void brokenBlocks()
    {
        QFETCH(int, keep);
        QFETCH(int, at);
        QFETCH(quint32, value);
        const AuthorGroups groups = AuthorGroups::of(spellings({"1|João Silva|2", "2|JOAO SILVA|1", "3|Silva, João|1", "4|J. Silva|1",
                                                                "5|J  Silva|2", "6|Ana Lima|1", "7|ANA LIMA|1"}));
        QByteArray bytes = groups.packed();
        QVERIFY(AuthorGroups::unpacked(bytes));
        if (keep >= 0)
            bytes.truncate(keep);
        if (at >= 0)
            std::memcpy(bytes.data() + at, &value, sizeof value);
        QVERIFY(!AuthorGroups::unpacked(bytes));
    }

    // The persons the image maker keeps in the database are the list's, read without grouping
    // the names. Kept persons that may no longer be the database's are not taken: the names are
    // grouped as they stand.
    void keptPersons_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<bool>("ahead"); // read ahead, as the start window has them read
        const QString added = QStringLiteral("INSERT INTO AUTORES (ID_AUT, NOME) VALUES (92, 'Maria Silva');\n"
                                             "INSERT INTO TRAB_AUTOR (ID_TRA, ID_AUT, ORDEM) VALUES (5, 92, 3);");
        QTest::newRow("unchanged") << QString() << true << false;
        QTest::newRow("unchanged, read ahead") << QString() << true << true;
        QTest::newRow("an author added") << added << false << false;
        QTest::newRow("an author added, read ahead") << added << false << true;
        QTest::newRow("a name changed") << QStringLiteral("UPDATE AUTORES SET NOME = 'Ana Paula Souza' WHERE ID_AUT = 1;") << false << false;
        QTest::newRow("a paper withdrawn") << QStringLiteral("UPDATE TRABALHOS SET STATUS = 'N' WHERE ID_TRA = 1;") << false << false;
        QTest::newRow("a trigger made inactive") << QStringLiteral("ALTER TRIGGER AUTOR_LISTA_AUTORES INACTIVE;") << false << false;
        QTest::newRow("made from another database") << QStringLiteral("UPDATE AUTOR_LISTA SET IDENTIDADE = 'another';") << false << false;
        QTest::newRow("the block spoilt") << QStringLiteral("UPDATE AUTOR_LISTA SET LISTA = 'persons';") << false << false;
        QTest::newRow("the organizer's persons added after")
            << QStringLiteral("CREATE TABLE AUTOR_PESSOA (ID_AUT INTEGER NOT NULL PRIMARY KEY, PESSOA VARCHAR(150) NOT NULL);") << false << false;
    }

    void keptPersons()
    {
        QFETCH(QString, change);
        QFETCH(bool, taken);
        QFETCH(bool, ahead);
        const QString database = TestSupport::imageDir() + QStringLiteral("/ORTUN_MIRZO2012.GDB");
        const QByteArray original = TestSupport::contents(database);
        const auto restore = qScopeGuard([database, original] { QVERIFY(TestSupport::writeContents(database, original)); });
        TestSupport::keepPersons(database);
        if (!change.isEmpty())
            TestSupport::alterDatabase(database, change);
        TestSupport::createDataModule();
        const auto done = qScopeGuard([] { TestSupport::destroyDataModule(); });
        if (ahead)
            dtmMain->readAuthorsAhead();
        dtmMain->openAuthors();
        QCOMPARE(AuthorListStore::read(dtmMain->IBdbMain->handle()).has_value(), taken);
        DataSet names(QStringLiteral("IBqryNomes"), AuthorGroups::fields(), *dtmMain->IBtrsMain);
        names.setSql(Queries::authorSpellings(OptionalTables::present(*dtmMain->IBtrsMain, OptionalTables::persons)));
        const QStringList grouped = persons(AuthorGroups::read(names));
        QCOMPARE(persons(dtmMain->authorGroups()), grouped);
        QCOMPARE(TestSupport::rows(*dtmMain->IBqryAutores, {QStringLiteral("NOME")}).size(), grouped.size());
    }

    void nearDuplicates_data()
    {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QStringList>("expected"); // "A ~ B", by the names shown, in the list's order
        QTest::newRow("initial of the given name") << QStringList {"1|João Silva", "2|J. Silva"} << QStringList {"J. SILVA ~ JOÃO SILVA"};
        QTest::newRow("initial of a middle name") << QStringList {"1|Maria C. Brandão", "2|Maria Cecília Brandão"}
                                                  << QStringList {"MARIA C. BRANDÃO ~ MARIA CECÍLIA BRANDÃO"};
        QTest::newRow("surname first") << QStringList {"1|Silva, J.", "2|João Silva"} << QStringList {"JOÃO SILVA ~ SILVA, J."};
        QTest::newRow("particle left out") << QStringList {"1|Maria da Silva", "2|M. Silva"} << QStringList {"M. SILVA ~ MARIA DA SILVA"};
        QTest::newRow("two full given names") << QStringList {"1|João Silva", "2|Joana Silva"} << QStringList {};
        QTest::newRow("other initials") << QStringList {"1|J. Silva", "2|J. A. Silva"} << QStringList {};
        QTest::newRow("other surname") << QStringList {"1|J. Silva", "2|João Santos"} << QStringList {};
        QTest::newRow("folded together already") << QStringList {"1|J. Silva", "2|J Silva"} << QStringList {};
        QTest::newRow("both confirmed apart") << QStringList {"1|J. Silva|1|a", "2|João Silva|1|b"} << QStringList {};
        QTest::newRow("one confirmed") << QStringList {"1|J. Silva|1|a", "2|João Silva"} << QStringList {"J. SILVA ~ JOÃO SILVA"};
    }

    void nearDuplicates()
    {
        QFETCH(QStringList, rows);
        QFETCH(QStringList, expected);
        const AuthorGroups groups = AuthorGroups::of(spellings(rows));
        QStringList found;
        for (const auto &[a, b] : groups.nearDuplicates())
            found << groups.shownName(a) + QStringLiteral(" ~ ") + groups.shownName(b);
        QCOMPARE(found, expected);
    }

    // On the fixture every name is its own person: the list is the names of the published
    // papers' authors, upper-cased, once each, and an author's papers are as before.
    void fixtureListOnePerName()
    {
        TestSupport::createDataModule();
        const auto done = qScopeGuard([] { TestSupport::destroyDataModule(); });
        dtmMain->openAuthors();
        const QStringList names = TestSupport::rows(*dtmMain->IBqryAutores, {QStringLiteral("NOME")});
        QCOMPARE(names.size(), QSet<QString>(names.begin(), names.end()).size());
        QVERIFY(names.contains(QStringLiteral("LUÍSA D'ÁVILA")));
        QVERIFY(names.contains(QStringLiteral("MARIA SILVA")));
        selectAuthor(QStringLiteral("JOSÉ LIMA"));
        dtmMain->papersOfCurrentAuthor();
        // The text rule stays: JOSÉ LIMA also has the papers of JOSÉ LIMA NETO.
        QVERIFY(dtmMain->IBqryAgenda->recordCount() >= 1);
    }

    // The co-authors are the other persons of the author's published papers, in the list's order.
    void coauthors_data()
    {
        QTest::addColumn<QString>("author");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("three on two papers") << "JÉSSICA CONCEIÇÃO"
                                             << QStringList {"JOSÉ LIMA", "JULIANA MOTA", "RENATA ALBUQUERQUE"};
        QTest::newRow("two on one paper") << "ANA PAULA SOUZA" << QStringList {"HELENA BARROS", "PAULA SOUZA LIMA"};
        QTest::newRow("alone") << "PATRÍCIA RAMOS" << QStringList {};
    }

    void coauthors()
    {
        QFETCH(QString, author);
        QFETCH(QStringList, expected);
        TestSupport::createDataModule();
        const auto done = qScopeGuard([] { TestSupport::destroyDataModule(); });
        dtmMain->openAuthors();
        selectAuthor(author);
        QStringList found;
        for (const int coauthor : dtmMain->coauthorsOfCurrentAuthor())
            found << dtmMain->authorGroups().shownName(coauthor);
        QCOMPARE(found, expected);
    }

    // The organizer's persons, read from the optional table: a merge lists one person with the
    // papers of both names, a keep-apart of two people of one name two persons with their own
    // papers each (by the links, as their names cannot tell them).
    void organizerPersons()
    {
        const QString database = TestSupport::imageDir() + QStringLiteral("/ORTUN_MIRZO2012.GDB");
        TestSupport::alterDatabase(database, QStringLiteral(
            "INSERT INTO AUTORES (ID_AUT, NOME) VALUES (90, 'Maria Silva');\n"
            "INSERT INTO TRAB_AUTOR (ID_TRA, ID_AUT, ORDEM) VALUES (9, 90, 2);\n"
            "INSERT INTO AUTORES (ID_AUT, NOME) VALUES (91, 'R. Gomes');\n"
            "INSERT INTO TRAB_AUTOR (ID_TRA, ID_AUT, ORDEM) VALUES (5, 91, 2);\n"
            "CREATE TABLE AUTOR_PESSOA (ID_AUT INTEGER NOT NULL PRIMARY KEY, PESSOA VARCHAR(150) NOT NULL);\n"
            "COMMIT;\n"
            "INSERT INTO AUTOR_PESSOA (ID_AUT, PESSOA) VALUES (1, 'maria-a');\n"
            "INSERT INTO AUTOR_PESSOA (ID_AUT, PESSOA) VALUES (90, 'maria-b');\n"
            "INSERT INTO AUTOR_PESSOA (ID_AUT, PESSOA) VALUES (9, 'ricardo');\n"
            "INSERT INTO AUTOR_PESSOA (ID_AUT, PESSOA) VALUES (91, 'ricardo');\n"));
        const auto restore = qScopeGuard([database] {
            TestSupport::alterDatabase(database, QStringLiteral(
                "DROP TABLE AUTOR_PESSOA;\nDELETE FROM TRAB_AUTOR WHERE ID_AUT >= 90;\nDELETE FROM AUTORES WHERE ID_AUT >= 90;\n"));
        });
        TestSupport::createDataModule();
        const auto done = qScopeGuard([] { TestSupport::destroyDataModule(); });
        dtmMain->openAuthors();
        const QStringList names = TestSupport::rows(*dtmMain->IBqryAutores, {QStringLiteral("NOME")});
                QCOMPARE(names.count(QStringLiteral("MARIA SILVA")), 2);
        // One paper each: the first in alphabetical order is shown.
        QVERIFY(names.contains(QStringLiteral("R. GOMES")));
        QVERIFY(!names.contains(QStringLiteral("RICARDO GOMES")));

        selectAuthor(QStringLiteral("R. GOMES"));
        // Papers 5 (R. Gomes) and 9 (Ricardo Gomes); 9 is in no session.
        dtmMain->papersOfCurrentAuthor();
        QCOMPARE(agendaPapers(), QStringList {QStringLiteral("5")});
        // The two Marias: each has the papers linked to her.
        DataSet &authors = *dtmMain->IBqryAutores;
        QStringList papersOfEach;
        for (authors.first(); !authors.eof(); authors.next()) {
            if (authors.text(QStringLiteral("NOME")) != QStringLiteral("MARIA SILVA"))
                continue;
            const int row = authors.recNo();
            dtmMain->papersOfCurrentAuthor();
            papersOfEach << agendaPapers().join(QLatin1Char(','));
            authors.moveTo(row);
        }
        // The first wrote paper 1; the other only paper 9, in no session.
        QCOMPARE(papersOfEach, (QStringList {QStringLiteral("1"), QString()}));
    }

private:
    static void selectAuthor(const QString &name)
    {
        DataSet &authors = *dtmMain->IBqryAutores;
        for (authors.first(); !authors.eof() && authors.text(QStringLiteral("NOME")) != name; authors.next()) {
        }
        QVERIFY2(!authors.eof(), qPrintable(name));
    }
    static QStringList agendaPapers()
    {
        QStringList ids = TestSupport::rows(*dtmMain->IBqryAgenda, {QStringLiteral("ID_TRA")});
        ids.sort();
        return ids;
    }
};

MIRZO_DATA_TEST_MAIN(AuthorsTest)
#include "tst_authors.moc"
