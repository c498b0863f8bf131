// The composed queries over the fixture: rows and their order for each composition.
#include "DataSupport.h"

#include "data/DataSet.h"
#include "data/DatabaseError.h"
#include "data/Queries.h"
#include "data/UdtmMain.h"

using Ids = QList<int>;

namespace {
// Reads by row number, up to recordCount(), so the rows have to be fetched before the call; both
// callers above and below the tests run their query to the end first. The order of the result is
// the order of the rows, which the comparisons rely on.
Ids ids(DataSet &dataSet)
{
    Ids result;
    for (int row = 0; row < dataSet.recordCount(); ++row)
        result.append(dataSet.textAt(row, QStringLiteral("ID_TRA")).toInt());
    return result;
}

// Runs the composed statement itself, so the matching is done by the database. The rows stay in
// IBqryPesquisa afterwards, where a test can look at their other columns.
Ids searchIds(const Queries::SearchCriteria &criteria)
{
    const Queries::Composed query = Queries::search(criteria);
    TdtmMain::runFetchingAll(*dtmMain->IBqryPesquisa, query.sql, query.params);
    return ids(*dtmMain->IBqryPesquisa);
}

// The same search as the data module makes it: names and titles matched in its catalog.
Ids moduleIds(const Queries::SearchCriteria &criteria)
{
    // Fills the same dataset as searchIds, so the ids of one search must be taken before the other
    // is run.
    dtmMain->search(criteria);
    return ids(*dtmMain->IBqryPesquisa);
}

// The ten papers in title order. Expected lists of a search keep this order: "LIMA" gives 7, 4, 8
// because 7 stands before 4 here. Papers 10, 11 and 12 are in the fixture but not in a search's
// result.
const Ids everyPaper{1, 13, 5, 7, 9, 4, 6, 3, 8, 2};
} // namespace

class QueriesTest : public QObject
{
    Q_OBJECT
private slots:
    // One data module serves all the tests of this class, so a dataset still holds the previous
    // test's statement and rows when the next one begins.
    void initTestCase()
    {
        TestSupport::createDataModule();
        // The data module's searches here use the catalog read apart, as the program reads it
        // once its start menu is painted (the other tests' read it on their first search).
        dtmMain->IBdbMain->open();
        dtmMain->readSearchCatalogAhead();
    }
    void cleanupTestCase() { TestSupport::destroyDataModule(); }

    void searchByCriteria_data()
    {
        QTest::addColumn<QString>("author");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("category");
        QTest::addColumn<Ids>("expected");
        const QString none; // a null text: that criterion's flag stays clear
        QTest::newRow("no criteria: published papers with an author link") << none << none << none << everyPaper;
        QTest::newRow("two matching authors of one paper, listed once") << "PAULA SOUZA" << none << none << Ids{4};
        // A name is matched as a part of the stored one: "JOSÉ LIMA" finds paper 7 and also paper
        // 8, whose author is "JOSÉ LIMA NETO".
        QTest::newRow("name inside another name") << "JOSÉ LIMA" << none << none << Ids{7, 8};
        QTest::newRow("text in several names") << "LIMA" << none << none << Ids{7, 4, 8};
        QTest::newRow("apostrophe") << "D'ÁVILA" << none << none << Ids{6};
        QTest::newRow("name stored in mixed case") << "MARIA SILVA" << none << none << Ids{1};
        QTest::newRow("unpublished only") << "CARLOS" << none << none << Ids{};
        QTest::newRow("author without session") << "RICARDO" << none << none << Ids{9};
        // The text is wrapped in percent signs and wildcards inside it keep their meaning, so "_"
        // becomes "%_%" and matches any name of at least one character.
        QTest::newRow("underscore matches any one character") << "_" << none << none << everyPaper;
        QTest::newRow("percent keeps its meaning") << none << "30%" << none << Ids{3, 2};
        QTest::newRow("underscore in a title") << none << "SIS_2012" << none << Ids{5, 4};
        QTest::newRow("apostrophe in a title") << none << "D'ÁGUA" << none << Ids{6};
        QTest::newRow("title stored in lower case") << none << "TOMATE" << none << Ids{2};
        QTest::newRow("accented title word") << none << "AVALIAÇÃO" << none << Ids{5};
        QTest::newRow("category") << none << none << "Ciências Agrárias e Ambientais" << Ids{1, 9, 3, 2};
        QTest::newRow("category of unpublished papers only") << none << none << "Ciências Exatas" << Ids{};
        // The category flag is set here and a text is given, yet the result is the full list: this
        // one value stands for no restriction.
        QTest::newRow("all categories adds no condition") << none << none << "Todas/All" << everyPaper;
        QTest::newRow("author and category") << "LIMA" << none << "Educação, Saúde e Sociedade" << Ids{7, 4, 8};
        QTest::newRow("author and title") << "JOSÉ LIMA" << "EDUCA" << none << Ids{7, 8};
        QTest::newRow("all three") << "SOUZA" << "SIS" << "Educação, Saúde e Sociedade" << Ids{4};
        QTest::newRow("nothing found") << "ZZZ" << none << none << Ids{};
    }
    void searchByCriteria()
    {
        QFETCH(QString, author);
        QFETCH(QString, title);
        QFETCH(QString, category);
        QFETCH(Ids, expected);
        // The flags follow from null, not from emptiness: isNull() is false for a literal, even an
        // empty one, so just the columns filled with "none" leave their flag clear.
        Queries::SearchCriteria criteria{!author.isNull(), author, !title.isNull(), title, !category.isNull(), category, false, {}};
        // Both ways must give the same ids in the same order. The first matches in SQL, the second
        // in the module's catalog, so a change to the matching rules of one has to be made in the
        // other.
        QCOMPARE(searchIds(criteria), expected);
        QCOMPARE(moduleIds(criteria), expected);
    }

    void searchFlagDecidesNotText()
    {
        // A text whose flag is clear is not used, and a flag with an empty text matches every name.
        for (const auto &run : {&searchIds, &moduleIds}) {
            // Called through a function pointer, so that the two ways of searching face the same
            // criteria. Texts that would find nothing are given with clear flags; had one been
            // used, the list would be empty.
            QCOMPARE(run({false, QStringLiteral("ZZZ"), false, QStringLiteral("ZZZ"), false, QStringLiteral("Ciências Exatas"), false, {}}),
                     everyPaper);
            QCOMPARE(run({true, QString(), true, QString(), false, {}, false, {}}), everyPaper);
        }
    }

    void searchTextsAreParametersNotSql()
    {
        const Queries::Composed query = Queries::search({true, QStringLiteral("O'X"), true, QStringLiteral("Y"), true, QStringLiteral("Z"), false, {}});
        QVERIFY(!query.sql.contains(QStringLiteral("O'X")));
        // The parameters are bound by position, and the statement takes author, category, title,
        // which is not the order of the members in SearchCriteria. Names and titles get percent
        // signs on both sides, while the category is bound as it is and so compared whole.
        QCOMPARE(query.params, (QVariantList{QStringLiteral("%O'X%"), QStringLiteral("Z"), QStringLiteral("%Y%")}));
    }

    // The limits are 150 characters for a name and 500 for a title, counted without the percent
    // signs added around them. A text at the limit is an ordinary search that finds nothing; one
    // character more raises DatabaseError. The catalog search must refuse the longer text too,
    // although it could simply report no match.
    void textsUpToTheColumnLengthAreTaken()
    {
        for (const auto &run : {&searchIds, &moduleIds}) {
            QCOMPARE(run({true, QString(150, QLatin1Char('A')), false, {}, false, {}, false, {}}), Ids{});
            QCOMPARE(run({false, {}, true, QString(500, QLatin1Char('A')), false, {}, false, {}}), Ids{});
            QVERIFY_THROWS_EXCEPTION(DatabaseError, run({true, QString(151, QLatin1Char('A')), false, {}, false, {}, false, {}}));
            QVERIFY_THROWS_EXCEPTION(DatabaseError, run({false, {}, true, QString(501, QLatin1Char('A')), false, {}, false, {}}));
        }
    }

    void searchRowsAreUpperCased()
    {
        // Called for the rows it leaves in IBqryPesquisa; the ids are not needed. The current row
        // is the first, paper 1. Title and authors come in capitals, whereas the presentation type
        // and the category keep the case they are stored in.
        searchIds({true, QStringLiteral("MARIA"), false, {}, false, {}, false, {}});
        DataSet &papers = *dtmMain->IBqryPesquisa;
        QCOMPARE(papers.text(QStringLiteral("TITULO")), QStringLiteral("AGROECOLOGIA E SEGURANÇA ALIMENTAR NO SEMIÁRIDO BAIANO"));
        QCOMPARE(papers.text(QStringLiteral("AUTORES")), QStringLiteral("JOÃO PEREIRA SANTOS, MARIA SILVA"));
        QCOMPARE(papers.text(QStringLiteral("NOME")), QStringLiteral("Comunicação oral"));
        QCOMPARE(papers.text(QStringLiteral("NOME_CAT")), QStringLiteral("Ciências Agrárias e Ambientais"));
    }

    void allByTitle()
    {
        // No criteria and no parameters here, yet the rows must be those of a search without
        // conditions, in the same order.
        TdtmMain::runFetchingAll(*dtmMain->IBqryPesquisa, Queries::allByTitle());
        QCOMPARE(ids(*dtmMain->IBqryPesquisa), (Ids{1, 13, 5, 7, 9, 4, 6, 3, 8, 2}));
        QCOMPARE(dtmMain->IBqryPesquisa->recordCount(), 10);
    }

    void sessionsOfDay_data()
    {
        QTest::addColumn<QString>("day");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("by start time, then room")
            << "15/10/2012 - Segunda-feira"
            << QStringList{"2|08:30 - 10:00|Auditório Principal", "3|14:00 - 15:30|Auditório Principal",
                           "1|14:00 - 15:30|Sala 2 - Bloco B"};
        QTest::newRow("empty start times") << "16/10/2012 - Terça-feira"
                                           << QStringList{"4| - 12:00|Sala 1 - Bloco A", "5| - 17:00|Auditório Principal"};
        QTest::newRow("apostrophe in the day") << "17/10/2012 - Quarta-feira (Dia D'Ouro)"
                                               << QStringList{"6|10:00 - 11:30|Auditório Principal"};
        // An empty day is compared like any other text: it lists nothing instead of lifting the
        // condition.
        QTest::newRow("no such day") << "" << QStringList{};
    }
    void sessionsOfDay()
    {
        QFETCH(QString, day);
        QFETCH(QStringList, expected);
        const Queries::Composed query = Queries::sessionsOfDay(day);
        DataSet &sessions = *dtmMain->IBqrySessao;
        // The data row before this one left the dataset open, so it is closed before it gets a new
        // statement.
        sessions.close();
        sessions.setSql(query.sql, query.params);
        sessions.open();
        sessions.last();
        QCOMPARE(TestSupport::rows(sessions, {"ID_SES", "Horario", "SSL_DESCRICAO"}), expected);
    }

    // The expected rows are paper and position. In session 1 paper 2 is presented first and paper
    // 1 second, which an order by id would turn round.
    void papersOfSession_data()
    {
        QTest::addColumn<QString>("day");
        QTest::addColumn<int>("session");
        QTest::addColumn<QStringList>("expected");
        const QString monday = QStringLiteral("15/10/2012 - Segunda-feira");
        QTest::newRow("order of presentation") << monday << 1 << QStringList{"2|1", "1|2"};
        // Paper 13 keeps its stored position 2 although the paper without authors is gone from the
        // list: positions are not counted anew.
        QTest::newRow("paper without authors left out") << monday << 2 << QStringList{"13|2"};
        QTest::newRow("only unpublished papers") << "16/10/2012 - Terça-feira" << 5 << QStringList{};
        QTest::newRow("apostrophe in the day") << "17/10/2012 - Quarta-feira (Dia D'Ouro)" << 6 << QStringList{"6|1", "8|2"};
        // Day and session must both fit. Session 1 exists, but on Monday, so asking for it on
        // Tuesday gives no rows.
        QTest::newRow("session on another day") << "16/10/2012 - Terça-feira" << 1 << QStringList{};
    }
    void papersOfSession()
    {
        QFETCH(QString, day);
        QFETCH(int, session);
        QFETCH(QStringList, expected);
        const Queries::Composed query = Queries::papersOfSession(day, session);
        TdtmMain::runFetchingAll(*dtmMain->IBqryAgenda, query.sql, query.params);
        QCOMPARE(TestSupport::rows(*dtmMain->IBqryAgenda, {"ID_TRA", "ID_POS"}), expected);
    }

    // The expected rows are paper, session and position, in title order, so JOÃO's papers run from
    // session 1 to session 4 and JÉSSICA's from session 2 to session 3 as their titles happen to
    // fall.
    void papersOfAuthor_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("by title") << "JOÃO PEREIRA SANTOS" << QStringList{"1|1|2", "3|4|1"};
        QTest::newRow("by title, accented initial among its letter") << "JÉSSICA CONCEIÇÃO" << QStringList{"13|2|2", "7|3|2"};
        QTest::newRow("without accents") << "JESSICA CONCEICAO" << QStringList{"13|2|2", "7|3|2"};
        QTest::newRow("apostrophe") << "LUÍSA D'ÁVILA" << QStringList{"6|6|1"};
        QTest::newRow("name inside another name") << "JOSÉ LIMA" << QStringList{"7|3|2", "8|6|2"};
        QTest::newRow("longer name") << "JOSÉ LIMA NETO" << QStringList{"8|6|2"};
        QTest::newRow("stored in mixed case") << "MARIA SILVA" << QStringList{"1|1|2"};
        QTest::newRow("mixed case co-author") << "RENATA ALBUQUERQUE" << QStringList{"13|2|2"};
        // The search finds this author's paper 9, but an agenda row needs a session, and the paper
        // has none.
        QTest::newRow("papers in no session") << "RICARDO GOMES" << QStringList{};
        // The names of a paper are matched as one joined text, "JOÃO PEREIRA SANTOS, MARIA SILVA",
        // so a text that runs across the comma finds paper 1.
        QTest::newRow("text across two names") << "SANTOS, MARIA" << QStringList{"1|1|2"};
        QTest::newRow("wildcard") << "JOS_ LIMA N%" << QStringList{"8|6|2"};
    }
    void papersOfAuthor()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, expected);
        const Queries::Composed query = Queries::papersOfAuthor(name);
        TdtmMain::runFetchingAll(*dtmMain->IBqryAgenda, query.sql, query.params);
        QCOMPARE(TestSupport::rows(*dtmMain->IBqryAgenda, {"ID_TRA", "ID_SES", "ID_POS"}), expected);
        // The data module finds the papers in its catalog and reads their rows by key.
        dtmMain->papersOfAuthor(name);
        QCOMPARE(TestSupport::rows(*dtmMain->IBqryAgenda, {"ID_TRA", "ID_SES", "ID_POS"}), expected);
        // The statement left in the dataset tells which way was taken: a list of keys when
        // matchesWithinOneName() holds for the name, and none otherwise. The rows are the same
        // both ways, so without this check a change of route would go unnoticed.
        QCOMPARE(dtmMain->IBqryAgenda->sql().contains(QLatin1String("T.ID_TRA IN (")), Queries::matchesWithinOneName(name));
    }

    // The widest statement an author's papers are read by (several lists of keys) gives the
    // rows of the narrowest.
    void agendaByManyKeys()
    {
        // Pads three real keys with null integers up to the width of the statement, which has one
        // parameter for each key. A null equals nothing in SQL, so the padding adds no rows.
        const auto rowsOf = [](int width) {
            QVariantList keys{8, 7, 1};
            while (keys.size() < width)
                keys.append(QVariant(QMetaType::fromType<int>()));
            TdtmMain::runFetchingAll(*dtmMain->IBqryAgenda, Queries::agendaOfPapers(width), keys);
            return TestSupport::rows(*dtmMain->IBqryAgenda, {"ID_TRA", "ID_SES", "ID_POS"});
        };
        // The keys go in as 8, 7, 1 and the rows come out as 1, 7, 8: the titles set the order,
        // not the keys. The narrow statement is checked against written rows first, so that the
        // comparison with the widest one cannot pass on two equally wrong results.
        QCOMPARE(rowsOf(16), (QStringList{"1|1|2", "7|3|2", "8|6|2"}));
        QCOMPARE(rowsOf(4096), rowsOf(16));
    }

    // The agenda's keys, read without its rows, are the rows' own keys in their order: papers in
    // a session, in none, unpublished, unknown, and a null parameter.
    void agendaKeysAreTheRowsKeys()
    {
        // Fifteen keys: the papers 1 to 13 in mixed order, the unknown 999 and a null.
        const QVariantList keys {13, 9, 1, 10, 7, 12, 999, 3, 11, 8, 2, 6, 5, 4, QVariant(QMetaType::fromType<int>())};
        TdtmMain::runFetchingAll(*dtmMain->IBqryAgenda, Queries::agendaOfPapers(int(keys.size())), keys);
        const QStringList rows = TestSupport::rows(*dtmMain->IBqryAgenda, {"ID_TRA", "ID_SES"});
        // The ten papers a search can find, less paper 9, which is in no session. The fixed count
        // also keeps the comparison below from passing on two empty lists.
        QCOMPARE(rows.size(), 9);
        // The two sequences run side by side: sessions[i] is the session of papers[i]. They are
        // joined as "paper|session" below, the form in which the rows were read.
        const auto [papers, sessions] = dtmMain->IBqryAgenda->readKeysAndParts({Queries::agendaKeysOfPapers(int(keys.size())), keys, std::nullopt});
        QStringList read;
        for (std::size_t i = 0; i < papers.size(); ++i)
            read << QStringLiteral("%1|%2").arg(papers[i]).arg(sessions[i]);
        QCOMPARE(read, rows);
    }

    // The author's two papers lie on different days, in different sessions, so each row must bring
    // the day, times, name and room of its own session; values taken from one row for both would
    // show.
    void agendaRowCarriesItsSession()
    {
        const Queries::Composed query = Queries::papersOfAuthor(QStringLiteral("JOSÉ LIMA"));
        TdtmMain::runFetchingAll(*dtmMain->IBqryAgenda, query.sql, query.params);
        QCOMPARE(TestSupport::rows(*dtmMain->IBqryAgenda, {"DIA", "HINICIAL", "HFINAL", "NOME_SESSAO", "SSL_DESCRICAO"}),
                 (QStringList{"15/10/2012 - Segunda-feira|14:00|15:30|Comunicações orais II - Educação e saúde|Auditório Principal",
                              "17/10/2012 - Quarta-feira (Dia D'Ouro)|10:00|11:30|Mesa temática - Memória e território|Auditório Principal"}));
    }
};

MIRZO_DATA_TEST_MAIN(QueriesTest)
#include "tst_queries.moc"
