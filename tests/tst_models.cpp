// The list models of the data sets: Qt's model tester over each while the browser's lookups fill
// them, the fields by their named roles, what a row says to a screen reader, and windows of rows
// fetched as a view asks for them.
#include "DataSupport.h"

#include "data/DataSet.h"
#include "data/DataSetModel.h"
#include "data/Queries.h"
#include "data/UdtmMain.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <functional>
#include <memory>
#include <vector>

namespace {
using Lookup = std::function<void()>;

// Reads dtmMain at each call, so it works only between initTestCase() and cleanupTestCase(). Both
// the testers and cleanup() go through this list.
std::vector<DataSet *> listed()
{
    return {dtmMain->IBqryPesquisa, dtmMain->IBqryCategoria, dtmMain->IBqryAutores,
            dtmMain->IBqryDiaSessao, dtmMain->IBqrySessao, dtmMain->IBqryAgenda};
}

QModelIndex rowOf(const DataSetModel &model, int row)
{
    return model.index(row, 0);
}

// The first session of the first day, then its papers.
void firstSessionsPapers()
{
    // The order matters: the sessions are taken for the current day and the papers for the current
    // session, so each call relies on the one before it.
    dtmMain->openSessionDays();
    dtmMain->sessionsOfCurrentDay();
    dtmMain->papersOfCurrentSession();
}
} // namespace

// Lets a std::function travel through QVariant, which addColumn and QFETCH need. The macro has to
// stand outside any namespace.
Q_DECLARE_METATYPE(Lookup)

class ModelsTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { TestSupport::createDataModule(); }
    void cleanupTestCase() { TestSupport::destroyDataModule(); }
    // Qt Test runs this after each data row, also after a failed one, so a check that returns
    // early still leaves these sets closed for the next row.
    void cleanup()
    {
        for (DataSet *set : listed())
            set->close();
    }

    // The lookups are stored as lambdas and not run here: the test body must attach its testers
    // first.
    void everyModelHoldsItsDataSetsRows_data()
    {
        QTest::addColumn<Lookup>("lookup");
        QTest::addColumn<QString>("dataSet");
        QTest::addColumn<QString>("field");
        QTest::newRow("all by title") << Lookup([] { dtmMain->allByTitle(); }) << "IBqryPesquisa" << "TITULO";
        // The arguments are four pairs of a flag and a text, with only the first flag set. The
        // test data must hold a match for SILVA, since the body asks for at least one row.
        QTest::newRow("search by author") << Lookup([] { dtmMain->search({true, QStringLiteral("SILVA"), false, {}, false, {}, false, {}}); })
                                          << "IBqryPesquisa" << "AUTORES";
        QTest::newRow("categories") << Lookup([] { dtmMain->categoryNames(); dtmMain->IBqryCategoria->open(); })
                                    << "IBqryCategoria" << "NOME_CAT";
        QTest::newRow("authors") << Lookup([] { dtmMain->openAuthors(); }) << "IBqryAutores" << "NOME";
        QTest::newRow("session days") << Lookup([] { dtmMain->openSessionDays(); }) << "IBqryDiaSessao" << "DIA";
        QTest::newRow("sessions of a day") << Lookup([] { dtmMain->openSessionDays(); dtmMain->sessionsOfCurrentDay(); })
                                           << "IBqrySessao" << "Horario";
        QTest::newRow("papers of a session") << Lookup(firstSessionsPapers) << "IBqryAgenda" << "TITULO";
        // Fills the same set as the row above by another lookup, so one model is checked with two
        // different queries.
        QTest::newRow("papers of an author") << Lookup([] { dtmMain->openAuthors(); dtmMain->papersOfCurrentAuthor(); })
                                             << "IBqryAgenda" << "NOME_SESSAO";
    }
    // The tester checks every change of every model as the lookups run (and the closing after).
    void everyModelHoldsItsDataSetsRows()
    {
        QFETCH(Lookup, lookup);
        QFETCH(QString, dataSet);
        QFETCH(QString, field);
        // The testers are attached before the lookup so that they see its signals. All the listed
        // sets are watched because a lookup can touch several: the papers of a session also open
        // days and sessions.
        std::vector<std::unique_ptr<QAbstractItemModelTester>> testers;
        for (DataSet *set : listed())
            testers.push_back(std::make_unique<QAbstractItemModelTester>(&DataSetModel::of(*set),
                                                                         QAbstractItemModelTester::FailureReportingMode::QtTest));
        lookup();
        // Found by QObject name, so the string in the data row must match the name of a child of
        // the data module.
        DataSet &set = *dtmMain->findChild<DataSet *>(dataSet);
        DataSetModel &model = DataSetModel::of(set);
        QVERIFY(set.active());
        QVERIFY(set.recordCount() > 0);
        QCOMPARE(model.rowCount(), set.recordCount());
        QCOMPARE(model.columnCount(), static_cast<int>(set.fields().size()));
        const int role = model.fieldRole(field);
        QVERIFY(role >= DataSetModel::FirstFieldRole);
        QCOMPARE(model.roleNames().value(role), field.toUtf8());
        for (int row = 0; row < set.recordCount(); ++row) {
            // The same text is reached in two ways: by the field's role on column 0, and by the
            // default display role on the field's own column.
            QCOMPARE(model.data(rowOf(model, row), role).toString(), set.textAt(row, field));
            QCOMPARE(model.data(model.index(row, set.fieldIndex(field))).toString(), set.textAt(row, field));
        }
        // The spy starts after the lookup, so it counts only the move made by last(). With 5 rows
        // the current row goes from 0 to 4 and signals once; with a single row it stays at 0 and
        // signals nothing.
        QSignalSpy current(&model, &DataSetModel::currentRowChanged);
        set.last();
        QCOMPARE(model.currentRow(), set.recordCount() - 1);
        QCOMPARE(current.count(), set.recordCount() > 1 ? 1 : 0);
        // Closed here while the testers still live, as they are gone by the time cleanup() runs.
        set.close();
        QCOMPARE(model.rowCount(), 0);
        QCOMPARE(model.currentRow(), -1);
    }

    void rowSpeaksItsPaperAndPosition_data()
    {
        QTest::addColumn<Lookup>("lookup");
        QTest::addColumn<QString>("dataSet");
        QTest::addColumn<QStringList>("fields");
        QTest::newRow("papers list") << Lookup([] { dtmMain->allByTitle(); }) << "IBqryPesquisa"
                                     << QStringList {"TITULO", "AUTORES"};
        QTest::newRow("agenda of a session") << Lookup(firstSessionsPapers) << "IBqryAgenda"
                                             << QStringList {"TITULO", "AUTORES", "NOME_SESSAO", "DIA", "SSL_DESCRICAO"};
        QTest::newRow("sessions") << Lookup([] { dtmMain->openSessionDays(); dtmMain->sessionsOfCurrentDay(); })
                                  << "IBqrySessao" << QStringList {"NOME_SESSAO", "DIA", "SSL_DESCRICAO"};
        QTest::newRow("days") << Lookup([] { dtmMain->openSessionDays(); }) << "IBqryDiaSessao" << QStringList {"DIA"};
        QTest::newRow("authors") << Lookup([] { dtmMain->openAuthors(); }) << "IBqryAutores" << QStringList {"NOME"};
    }
    void rowSpeaksItsPaperAndPosition()
    {
        QFETCH(Lookup, lookup);
        QFETCH(QString, dataSet);
        QFETCH(QStringList, fields);
        lookup();
        DataSet &set = *dtmMain->findChild<DataSet *>(dataSet);
        DataSetModel &model = DataSetModel::of(set);
        const int count = set.recordCount();
        // The last row shows that the spoken position counts from one: of 12 rows, row 11 must end
        // with "12 de 12 / 12 of 12".
        const int row = count - 1;
        const QString spoken = model.data(rowOf(model, row), Qt::AccessibleTextRole).toString();
        // Padding around the stored text is trimmed before the comparison. An empty field passes,
        // as any string contains the empty one.
        for (const QString &field : fields)
            QVERIFY2(spoken.contains(set.textAt(row, field).trimmed()), qPrintable(spoken + u" lacks " + field));
        QVERIFY2(spoken.endsWith(QStringLiteral("%1 de %2 / %1 of %2").arg(count).arg(count)), qPrintable(spoken));
        // The time range is checked only where the set has the field and the row fills it; the
        // index test comes first so that textAt() isn't asked for an absent field.
        if (set.fieldIndex(QStringLiteral("HINICIAL")) >= 0 && !set.textAt(row, QStringLiteral("HINICIAL")).isEmpty())
            QVERIFY(spoken.contains(set.textAt(row, QStringLiteral("HINICIAL")) + QStringLiteral(" - ")
                                    + set.textAt(row, QStringLiteral("HFINAL"))));
        // One row past the end must give an invalid QVariant, not an empty text.
        QCOMPARE(model.data(model.index(count, 0), Qt::AccessibleTextRole), QVariant());
    }

    // A query read row by row grows a window at a time as a view asks; a counted one is all there.
    void viewsFetchWindows()
    {
        // Declared before the tester, so it is destroyed after it and the tester never watches a
        // dead model.
        DataSet set(QStringLiteral("IBqryTriples"), {FieldDef::integer(QStringLiteral("ID_AUT")), FieldDef::text(QStringLiteral("NOME"), 150)},
                    *dtmMain->IBtrsMain);
        // Joining the table with itself squares the row count, 20 authors giving 400 rows, to
        // outgrow the first window. Sorting by both keys fixes the row order.
        set.setSql(QStringLiteral("SELECT A.ID_AUT, A.NOME FROM AUTORES A, AUTORES B ORDER BY A.ID_AUT, B.ID_AUT"));
        DataSetModel &model = DataSetModel::of(set);
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QVERIFY(!model.canFetchMore({}));
        set.open();
        // Opening reads just the first row; the rest waits for fetchMore().
        QCOMPARE(model.rowCount(), 1);
        QVERIFY(model.canFetchMore({}));
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        model.fetchMore({});
        QCOMPARE(model.rowCount(), 1 + DataSetModel::fetchStep);
        QCOMPARE(inserted.count(), 1);
        // Argument 1 of rowsInserted is the first new row: row 0 was there already, so the window
        // covers rows 1 to fetchStep.
        QCOMPARE(inserted.at(0).at(1).toInt(), 1);
        QCOMPARE(model.data(model.index(DataSetModel::fetchStep, 0)).toString(), set.textAt(DataSetModel::fetchStep, 0));
        // Going to the last record reads all that remains, which leaves nothing to fetch.
        set.last();
        QVERIFY(!model.canFetchMore({}));
        QCOMPARE(model.rowCount(), set.recordCount());
        // Asking again for the same set must return the same model object, not a second one.
        QCOMPARE(&DataSetModel::of(set), &model);
    }

    void starsComeFromTheLookup()
    {
        dtmMain->allByTitle();
        DataSetModel &model = DataSetModel::of(*dtmMain->IBqryPesquisa);
        QCOMPARE(model.roleNames().value(DataSetModel::StarredRole), QByteArray("starred"));
        QCOMPARE(model.data(rowOf(model, 0), DataSetModel::StarredRole).toBool(), false);
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        // Needs at least four rows, and a key in row 3 that no other row shares, or the loop below
        // would find more than one star.
        const QString starred = dtmMain->IBqryPesquisa->textAt(3, QStringLiteral("ID_TRA"));
        // The key is captured by value, so the predicate stays valid on its own. Setting it must
        // announce the change in one dataChanged signal.
        model.setStarLookup(QStringLiteral("ID_TRA"), [starred](const QString &key) { return key == starred; });
        QCOMPARE(changed.count(), 1);
        for (int row = 0; row < model.rowCount(); ++row)
            QCOMPARE(model.data(rowOf(model, row), DataSetModel::StarredRole).toBool(), row == 3);
        // The model belongs to a set of the shared data module and outlives this test, and
        // cleanup() only closes sets, so the lookup is taken out here.
        model.setStarLookup({}, {});
    }
};

MIRZO_DATA_TEST_MAIN(ModelsTest)
#include "tst_models.moc"
