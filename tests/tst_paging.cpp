// Large results over the fixture: moving to the last record of a query composed with its paging
// has the engine count the rows it has not read, and they are read when first used, from any
// position. Each case compares with the same rows read one by one.
#include "DataSupport.h"

#include "data/DataSet.h"
#include "data/DatabaseError.h"
#include "data/Queries.h"
#include "data/UdtmMain.h"

#include <QSignalSpy>

#include <memory>

Q_DECLARE_METATYPE(Queries::Composed)

namespace {
// Every triple of the fixture's 18 authors, 5832 rows: far more than the data set reads one by
// one before it counts. Ordered by the three ids, so that row r holds the ids of r in base 18.
const QString triplesColumns =
    QStringLiteral("SELECT A.ID_AUT AS FIRST_ID, B.ID_AUT AS SECOND_ID, C.ID_AUT AS THIRD_ID, UPPER(A.NOME) AS NOME\n");
const QString triplesFrom = QStringLiteral("FROM AUTORES A, AUTORES B, AUTORES C\n"
                                           "WHERE A.ID_AUT > ?\n");
const QString triplesOrder = QStringLiteral("ORDER BY A.ID_AUT, B.ID_AUT, C.ID_AUT");
// The triples of the authors after the id `above`.
Queries::Composed triples(int above)
{
    return Queries::counted(triplesColumns, triplesFrom, triplesOrder, {above});
}
// The same rows, from a text given without its paging: read row by row.
const QString distinctTriples =
    QString(triplesColumns + triplesFrom + triplesOrder).replace(QStringLiteral("SELECT "), QStringLiteral("SELECT DISTINCT "));
constexpr int authors = 18;
constexpr int rows = authors * authors * authors;

FieldList tripleFields()
{
    return {FieldDef::integer(QStringLiteral("FIRST_ID")), FieldDef::integer(QStringLiteral("SECOND_ID")),
            FieldDef::integer(QStringLiteral("THIRD_ID")), FieldDef::text(QStringLiteral("NOME"), 150),
            FieldDef::calculated(QStringLiteral("IDS"), 20)};
}

// The three ids of a row, as the calculated field IDS joins them.
QString expectedIds(int row)
{
    return QStringLiteral("%1-%2-%3").arg(row / (authors * authors) + 1).arg(row / authors % authors + 1).arg(row % authors + 1);
}

std::unique_ptr<DataSet> tripleSet(const Queries::Composed &query)
{
    auto dataSet = std::make_unique<DataSet>(QStringLiteral("IBqryTriples"), tripleFields(), *dtmMain->IBtrsMain);
    dataSet->setCalcFields([](DataSet &set, DataSet::Record &record) {
        const auto at = [&set](const char *name) { return set.fieldIndex(QString::fromLatin1(name)); };
        record[at("IDS")] = record.at(at("FIRST_ID")) + QLatin1Char('-') + record.at(at("SECOND_ID")) + QLatin1Char('-')
                            + record.at(at("THIRD_ID"));
    });
    dataSet->setSql(query);
    return dataSet;
}

QString idsAt(DataSet &dataSet, int row)
{
    return dataSet.textAt(row, QStringLiteral("IDS"));
}

// The values of one integer column of every row of a text read row by row.
QStringList column(const QString &sql, const QVariantList &params, const QString &name)
{
    DataSet dataSet(QStringLiteral("IBqryProbe"), {FieldDef::integer(name)}, *dtmMain->IBtrsMain);
    TdtmMain::runFetchingAll(dataSet, sql, params);
    return TestSupport::rows(dataSet, {name});
}
} // namespace

class PagingTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { TestSupport::createDataModule(); }
    void cleanupTestCase() { TestSupport::destroyDataModule(); }

    void countedQueries_data()
    {
        QTest::addColumn<QString>("columns");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("order");
        QTest::addColumn<QString>("count");
        QTest::newRow("plain") << "SELECT A, B\n" << "FROM T WHERE A = ?\n" << "ORDER BY B" << "SELECT COUNT(*)\nFROM T WHERE A = ?";
        QTest::newRow("no order") << "select a\n" << "from t" << "" << "SELECT COUNT(*)\nfrom t";
        QTest::newRow("plan left to the rows") << "SELECT A\n" << "FROM T\n" << "PLAN (T NATURAL) ORDER BY A"
                                               << "SELECT COUNT(*)\nFROM T";
        QTest::newRow("subqueries in the columns")
            << "SELECT (SELECT MAX(X) FROM U WHERE U.A = T.A) AS M, (SELECT COUNT(*) FROM V) AS N\n" << "FROM T\n"
            << "ORDER BY 1" << "SELECT COUNT(*)\nFROM T";
    }
    void countedQueries()
    {
        QFETCH(QString, columns);
        QFETCH(QString, from);
        QFETCH(QString, order);
        QFETCH(QString, count);
        const Queries::Composed query = Queries::counted(columns, from, order, {7});
        QCOMPARE(query.sql, columns + from + order);
        QCOMPARE(query.params, QVariantList {7});
        QVERIFY(query.paging);
        QCOMPARE(query.paging->count, count);
        QCOMPARE(query.paging->window, query.sql + QStringLiteral("\nROWS ? TO ?"));
    }

    void everyCompositionIsCounted_data()
    {
        QTest::addColumn<Queries::Composed>("query");
        QTest::newRow("search, no criteria") << Queries::search({});
        QTest::newRow("search, every criterion")
            << Queries::search({true, QStringLiteral("SILVA"), true, QStringLiteral("A"), true, QStringLiteral("Ciências Exatas"), false, {}});
        QTest::newRow("search, author") << Queries::search({true, QStringLiteral("A"), false, {}, false, {}, false, {}});
        QTest::newRow("all by title") << Queries::allByTitle();
        QTest::newRow("papers of a session") << Queries::papersOfSession(QStringLiteral("15/10/2012 - Segunda-feira"), 1);
        QTest::newRow("papers of an author") << Queries::papersOfAuthor(QStringLiteral("JOSÉ LIMA"));
        QTest::newRow("papers of an author, wildcard") << Queries::papersOfAuthor(QStringLiteral("50%"));
        QTest::newRow("papers of an author, two names") << Queries::papersOfAuthor(QStringLiteral("A, M"));
    }
    void everyCompositionIsCounted()
    {
        // The lists that can grow long are the ones counted: the engine's count and a window of
        // rows agree with the rows read one by one.
        QFETCH(Queries::Composed, query);
        QVERIFY(query.paging);
        const QStringList ids = column(query.sql, query.params, QStringLiteral("ID_TRA"));
        const QStringList count = column(query.paging->count, query.params, QStringLiteral("COUNT"));
        QCOMPARE(count, QStringList {QString::number(ids.size())});
        const QStringList window = column(query.paging->window, query.params + QVariantList {2, 3}, QStringLiteral("ID_TRA"));
        QCOMPARE(window, ids.mid(1, 2));
    }

    void sessionsOfADayAreReadRowByRow()
    {
        QVERIFY(!Queries::sessionsOfDay(QStringLiteral("16/10/2012 - Terça-feira")).paging);
    }

    void recordCountAsRowsAreFetched()
    {
        const auto dataSet = tripleSet(triples(0));
        QSignalSpy fetched(dataSet.get(), &DataSet::rowsFetched);
        dataSet->open();
        QCOMPARE(dataSet->recordCount(), 1);
        QVERIFY(!dataSet->allFetched());
        dataSet->last();
        QCOMPARE(dataSet->recordCount(), rows);
        QVERIFY(dataSet->allFetched());
        QVERIFY(dataSet->eof());
        QCOMPARE(dataSet->recNo(), rows - 1);
        QCOMPARE(fetched.count(), 1);
        dataSet->fetchTo(rows + 10);
        dataSet->next();
        QCOMPARE(dataSet->recordCount(), rows);
        QCOMPARE(fetched.count(), 1);
        dataSet->first();
        QCOMPARE(dataSet->recNo(), 0);
    }

    void countedRowsReadFromAnyPosition_data()
    {
        QTest::addColumn<QList<int>>("order"); // rows in the order they are asked for
        QTest::newRow("last first") << QList<int>{rows - 1, rows - 2, 0, 1};
        QTest::newRow("middle, then on") << QList<int>{2000, 2001, 2002, 2300, 2600};
        QTest::newRow("backwards") << QList<int>{3000, 2999, 2960, 2950, 2900, 10};
        QTest::newRow("just after the rows read one by one") << QList<int>{129, 128, 130, 127};
    }
    void countedRowsReadFromAnyPosition()
    {
        QFETCH(QList<int>, order);
        const auto dataSet = tripleSet(triples(0));
        TdtmMain::runFetchingAll(*dataSet, triples(0));
        for (int row : order)
            QCOMPARE(idsAt(*dataSet, row), expectedIds(row));
        QCOMPARE(dataSet->textAt(rows - 1, QStringLiteral("NOME")), QStringLiteral("JÉSSICA CONCEIÇÃO"));
    }

    void countedRowsMatchRowsReadOneByOne()
    {
        const auto counted = tripleSet(triples(0));
        const auto read = tripleSet({distinctTriples, {0}, std::nullopt});
        TdtmMain::runFetchingAll(*counted, triples(0));
        TdtmMain::runFetchingAll(*read, distinctTriples, {0});
        QCOMPARE(read->recordCount(), rows);
        const QStringList fields {"FIRST_ID", "SECOND_ID", "THIRD_ID", "NOME", "IDS"};
        QCOMPARE(TestSupport::rows(*counted, fields), TestSupport::rows(*read, fields));
    }

    void currentRecordOfACountedRow()
    {
        const auto dataSet = tripleSet(triples(0));
        TdtmMain::runFetchingAll(*dataSet, triples(0));
        dataSet->moveTo(3210);
        QCOMPARE(dataSet->text(QStringLiteral("IDS")), expectedIds(3210));
        QCOMPARE(dataSet->integer(QStringLiteral("THIRD_ID")), 3210 % authors + 1);
        dataSet->last();
        QCOMPARE(dataSet->text(QStringLiteral("IDS")), expectedIds(rows - 1));
    }

    void parametersReachTheCount()
    {
        const auto dataSet = tripleSet(triples(0));
        TdtmMain::runFetchingAll(*dataSet, triples(authors / 2)); // the second half of the first ids
        QCOMPARE(dataSet->recordCount(), rows / 2);
        QCOMPARE(idsAt(*dataSet, rows / 2 - 1), expectedIds(rows - 1));
        QCOMPARE(idsAt(*dataSet, 0), expectedIds(rows / 2));
    }

    void reopenedAfterClose()
    {
        const auto dataSet = tripleSet(triples(0));
        TdtmMain::runFetchingAll(*dataSet, triples(0));
        QCOMPARE(idsAt(*dataSet, 4000), expectedIds(4000));
        dataSet->close();
        QCOMPARE(dataSet->recordCount(), 0);
        QCOMPARE(dataSet->textAt(4000, QStringLiteral("IDS")), QString());
        TdtmMain::runFetchingAll(*dataSet, triples(0));
        QCOMPARE(idsAt(*dataSet, 4000), expectedIds(4000));
    }

    // A keyed data set: the rows of a list of keys, in its order, read a window of keys at a
    // time; keys repeat, one has no row, and the list crosses several windows.
    void keyedRowsComeInTheOrderOfTheKeys()
    {
        std::vector<int> keys;
        for (int i = 0; i < 5 * DataSet::keysPerWindow; ++i)
            keys.push_back(std::vector<int> {13, 1, 999, 5, 1, 8, 2}[static_cast<size_t>(i % 7)]);
        DataSet dataSet(QStringLiteral("IBqryKeyed"), {FieldDef::integer(QStringLiteral("ID_TRA")), FieldDef::integer(QStringLiteral("ID_CTT"))},
                        *dtmMain->IBtrsMain);
        dataSet.setKeyedSql(QStringLiteral("SELECT T.ID_TRA, T.ID_CTT FROM TRABALHOS T WHERE T.ID_CTT > ? AND T.ID_TRA IN (")
                                + DataSet::keyList + QStringLiteral(")"),
                            QStringLiteral("ID_TRA"), keys, {0});
        QVERIFY(dataSet.keyed());
        dataSet.open();
        QCOMPARE(dataSet.recordCount(), static_cast<int>(keys.size()));
        QVERIFY(dataSet.allFetched());
        // From the end backwards, then from the start: each window read wherever it is first used.
        for (int row : {static_cast<int>(keys.size()) - 1, 200, 3, 0, 64, 65}) {
            const int key = keys[static_cast<size_t>(row)];
            QCOMPARE(dataSet.textAt(row, QStringLiteral("ID_TRA")), key == 999 ? QString() : QString::number(key));
        }
        dataSet.last();
        QCOMPARE(dataSet.recNo(), static_cast<int>(keys.size()) - 1);
        QCOMPARE(dataSet.text(QStringLiteral("ID_TRA")), QString::number(keys.back()));
        QCOMPARE(dataSet.text(QStringLiteral("ID_CTT")), QStringLiteral("1")); // paper 1
        dataSet.first();
        QCOMPARE(dataSet.text(QStringLiteral("ID_TRA")), QStringLiteral("13"));
    }

    // Keys with several rows each (a paper in several sessions): each row is the one of its key
    // and its part, across windows of a few keys, read in any order; a key repeats with other
    // parts, and a part with no row reads as empty.
    void keyedRowsAreToldApartByTheirParts()
    {
        const std::vector<std::pair<int, int>> rows {{1, 3}, {1, 1}, {5, 2}, {1, 2}, {13, 1}, {5, 9}, {2, 3}, {13, 3}, {2, 1}};
        std::vector<int> keys;
        std::vector<int> parts;
        for (const auto &[key, part] : rows) {
            keys.push_back(key);
            parts.push_back(part);
        }
        DataSet dataSet(QStringLiteral("IBqryKeyed"),
                        {FieldDef::integer(QStringLiteral("ID_TRA")), FieldDef::integer(QStringLiteral("ID_CTT")),
                         FieldDef::text(QStringLiteral("NOME_CAT"), 100)},
                        *dtmMain->IBtrsMain);
        dataSet.setKeyedSql(QStringLiteral("SELECT T.ID_TRA, C.ID_CTT, C.NOME_CAT FROM TRABALHOS T CROSS JOIN CAT_TRABALHOS C "
                                           "WHERE T.ID_TRA IN (")
                                + DataSet::keyList + QStringLiteral(")"),
                            QStringLiteral("ID_TRA"), keys, QStringLiteral("ID_CTT"), parts, 2);
        dataSet.open();
        QCOMPARE(dataSet.recordCount(), static_cast<int>(rows.size()));
        QCOMPARE(dataSet.keys(), keys);
        const QStringList names {QStringLiteral("Ciências Agrárias e Ambientais"), QStringLiteral("Educação, Saúde e Sociedade"),
                                 QStringLiteral("Ciências Exatas")};
        for (int row : {8, 5, 0, 3, 7, 1, 2, 4, 6}) {
            const auto [key, part] = rows[static_cast<size_t>(row)];
            const QString name = part <= 3 ? names.at(part - 1) : QString();
            QCOMPARE(dataSet.textAt(row, QStringLiteral("ID_TRA")) + QLatin1Char('|') + dataSet.textAt(row, QStringLiteral("NOME_CAT")),
                     part <= 3 ? QString::number(key) + QLatin1Char('|') + name : QStringLiteral("|"));
        }
        // Reopened, it reads its windows again; a part is needed for each key.
        dataSet.close();
        dataSet.open();
        QCOMPARE(dataSet.textAt(6, QStringLiteral("NOME_CAT")), names.at(2));
        QVERIFY_THROWS_EXCEPTION(DatabaseError, dataSet.setKeyedSql(QStringLiteral("SELECT T.ID_TRA FROM TRABALHOS T"),
                                                                    QStringLiteral("ID_TRA"), {1, 2}, QStringLiteral("ID_CTT"), {1}, 2));
    }

    // The same for rows read by key: the row that cannot be read raises its error once and reads
    // as empty; every other row shows its own key's values.
    void badKeyedRowKeepsItsPlace()
    {
        // The first window (read on opening) without the bad key, the second with it at 68.
        std::vector<int> keys;
        for (int i = 0; i < DataSet::keysPerWindow; ++i)
            keys.push_back(std::vector<int>{1, 2, 3, 4, 6, 7, 8}[static_cast<size_t>(i % 7)]);
        for (int key = 1; key <= 8; ++key)
            keys.push_back(key);
        const int bad = DataSet::keysPerWindow + 4;
        DataSet dataSet(QStringLiteral("IBqryKeyed"),
                        {FieldDef::integer(QStringLiteral("ID_TRA")), FieldDef::text(QStringLiteral("MARK"), 5)},
                        *dtmMain->IBtrsMain);
        dataSet.setKeyedSql(QStringLiteral("SELECT T.ID_TRA, CASE WHEN T.ID_TRA = 5 THEN 'too long' ELSE "
                                           "CAST(T.ID_TRA AS VARCHAR(8)) END AS MARK FROM TRABALHOS T WHERE T.ID_TRA IN (")
                                + DataSet::keyList + QStringLiteral(")"),
                            QStringLiteral("ID_TRA"), keys);
        dataSet.open();
        QVERIFY_THROWS_EXCEPTION(DatabaseError, dataSet.textAt(bad + 2, QStringLiteral("MARK")));
        for (int row = 0; row < static_cast<int>(keys.size()); ++row)
            QCOMPARE(dataSet.textAt(row, QStringLiteral("MARK")),
                     row == bad ? QString() : QString::number(keys[static_cast<size_t>(row)]));
    }

    // A keyed data set opened again with other keys runs its windows' statement again: in the
    // same transaction, after the transaction has ended, and after the database was let go.
    void keyedOpenedAgain_data()
    {
        QTest::addColumn<QString>("between");
        QTest::newRow("same transaction") << "";
        QTest::newRow("transaction ended") << "transaction";
        QTest::newRow("database let go") << "database";
    }
    void keyedOpenedAgain()
    {
        QFETCH(QString, between);
        DataSet dataSet(QStringLiteral("IBqryKeyed"), {FieldDef::integer(QStringLiteral("ID_TRA"))}, *dtmMain->IBtrsMain);
        const QString byKeys = QStringLiteral("SELECT T.ID_TRA FROM TRABALHOS T WHERE T.ID_TRA IN (") + DataSet::keyList + QStringLiteral(")");
        dataSet.setKeyedSql(byKeys, QStringLiteral("ID_TRA"), {3, 1, 2});
        dataSet.open();
        QCOMPARE(TestSupport::rows(dataSet, {QStringLiteral("ID_TRA")}), (QStringList{"3", "1", "2"}));
        if (between == QLatin1String("transaction"))
            dtmMain->IBtrsMain->makeInactive();
        if (between == QLatin1String("database"))
            dtmMain->IBdbMain->close();
        dataSet.setKeyedSql(byKeys, QStringLiteral("ID_TRA"), {13, 8});
        dataSet.open();
        QCOMPARE(TestSupport::rows(dataSet, {QStringLiteral("ID_TRA")}), (QStringList{"13", "8"}));
    }

    void keyedWithoutKeysIsEmptyButChecksItsFields()
    {
        DataSet dataSet(QStringLiteral("IBqryKeyed"), {FieldDef::integer(QStringLiteral("ID_TRA")), FieldDef::integer(QStringLiteral("NOPE"))},
                        *dtmMain->IBtrsMain);
        const QString byKeys = QStringLiteral("SELECT T.ID_TRA FROM TRABALHOS T WHERE T.ID_TRA IN (") + DataSet::keyList + QStringLiteral(")");
        dataSet.setKeyedSql(byKeys, QStringLiteral("ID_TRA"), {});
        QVERIFY_THROWS_EXCEPTION(DatabaseError, dataSet.open());
        QVERIFY(!dataSet.active());

        DataSet good(QStringLiteral("IBqryKeyed"), {FieldDef::integer(QStringLiteral("ID_TRA"))}, *dtmMain->IBtrsMain);
        good.setKeyedSql(byKeys, QStringLiteral("ID_TRA"), {});
        good.open();
        QVERIFY(good.active());
        QCOMPARE(good.recordCount(), 0);
        QVERIFY(good.eof());
        // The keys a statement gives, in its order, e.g. for a keyed data set of them.
        QCOMPARE(good.readKeys({QStringLiteral("SELECT ID_TRA FROM TRABALHOS WHERE ID_CTT = ? ORDER BY ID_TRA DESC"), {1}, std::nullopt}),
                 (std::vector<int> {11, 9, 3, 2, 1}));
        good.setSql(QStringLiteral("SELECT ID_TRA FROM TRABALHOS"));
        QVERIFY(!good.keyed());
    }

    void errorInACountedRowIsRaisedWhenItIsRead()
    {
        // Only the rows of the last author hold a text too long for the field: they come after
        // the rows read one by one, so the count succeeds and reading one of them fails.
        auto dataSet = std::make_unique<DataSet>(
            QStringLiteral("IBqryShort"), FieldList {FieldDef::text(QStringLiteral("MARK"), 3)}, *dtmMain->IBtrsMain);
        TdtmMain::runFetchingAll(*dataSet, Queries::counted(QStringLiteral("SELECT CASE WHEN A.ID_AUT = 18 THEN 'long' ELSE 'ok' END AS MARK\n"),
                                                            QStringLiteral("FROM AUTORES A, AUTORES B, AUTORES C\n"),
                                                            QStringLiteral("ORDER BY A.ID_AUT, B.ID_AUT, C.ID_AUT")));
        QCOMPARE(dataSet->recordCount(), rows);
        QCOMPARE(dataSet->textAt(3000, QStringLiteral("MARK")), QStringLiteral("ok"));
        QVERIFY_THROWS_EXCEPTION(DatabaseError, dataSet->textAt(rows - 1, QStringLiteral("MARK")));
    }

    // A row too long for its field, among thousands read as they come into view: its error is
    // raised once, when it is first read; it then reads as empty and every other row keeps its
    // place, whichever way the rows around it are reached.
    void badRowKeepsItsPlace_data()
    {
        QTest::addColumn<bool>("counted"); // counted and read in windows, or read row by row
        QTest::addColumn<int>("bad");
        QTest::addColumn<QList<int>>("reads"); // in this order; the bad row's first read fails
        QTest::newRow("counted, cursor reads on to it") << true << 2000 << QList<int>{1990, 1999, 2000, 2001, 2002, 2000, 2100};
        QTest::newRow("counted, window opened at it") << true << 3000 << QList<int>{3000, 3001, 2999, 3000, rows - 1};
        QTest::newRow("counted, window opened after it") << true << 3000 << QList<int>{3010, 2990, 3000, 3001, 3000};
        QTest::newRow("read row by row as the list scrolls") << false << 200 << QList<int>{150, 199, 200, 201, 200, 300};
    }
    void badRowKeepsItsPlace()
    {
        QFETCH(bool, counted);
        QFETCH(int, bad);
        QFETCH(QList<int>, reads);
        // MARK is the row's number, except in the bad row, whose text is longer than the field.
        const QString row = QStringLiteral("((A.ID_AUT - 1) * %1 + (B.ID_AUT - 1) * %2 + C.ID_AUT - 1)")
                                .arg(authors * authors)
                                .arg(authors);
        const QString columns = QStringLiteral("SELECT CASE WHEN %1 = %2 THEN 'too long' ELSE CAST(%1 AS VARCHAR(8)) END AS MARK\n")
                                    .arg(row)
                                    .arg(bad);
        const QString from = QStringLiteral("FROM AUTORES A, AUTORES B, AUTORES C\n");
        const QString order = QStringLiteral("ORDER BY A.ID_AUT, B.ID_AUT, C.ID_AUT");
        auto dataSet = std::make_unique<DataSet>(QStringLiteral("IBqryMarks"), FieldList{FieldDef::text(QStringLiteral("MARK"), 5)},
                                                 *dtmMain->IBtrsMain);
        if (counted) {
            TdtmMain::runFetchingAll(*dataSet, Queries::counted(columns, from, order));
            QCOMPARE(dataSet->recordCount(), rows);
        } else {
            dataSet->setSql(columns + from + order);
            dataSet->open();
        }
        bool raised = false;
        for (const int at : reads) {
            if (!counted && at >= dataSet->recordCount()) {
                try {
                    dataSet->fetchTo(at + 1);
                } catch (const DatabaseError &) {
                    QVERIFY2(!raised && at >= bad, "raised twice, or before the bad row");
                    raised = true;
                    dataSet->fetchTo(at + 1); // the list asks again for the rows it shows
                }
            }
            QString value;
            try {
                value = dataSet->textAt(at, QStringLiteral("MARK"));
            } catch (const DatabaseError &error) {
                QCOMPARE(error.message(), QStringLiteral("Size Mismatch - Field MARK size is too small for data"));
                // Raised by the read that first reaches the bad row (a window opened for a row
                // after it starts above it).
                QVERIFY2(!raised && at >= bad, qPrintable(QStringLiteral("raised again, at row %1").arg(at)));
                raised = true;
                value = dataSet->textAt(at, QStringLiteral("MARK"));
            }
            QCOMPARE(value, at == bad ? QString() : QString::number(at));
        }
        QVERIFY(raised);
    }
};

MIRZO_DATA_TEST_MAIN(PagingTest)
#include "tst_paging.moc"
