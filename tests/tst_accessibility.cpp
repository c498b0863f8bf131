// What a screen reader finds in the browser window, walked through Qt's accessibility interfaces:
// every row of every list named by its paper (or session, day, author) and its position, the
// current row marked, and a change of the current row announced.
#include "TestSupport.h"

#include "browser/ContentViewer.h"
#include "browser/UfrmMain.h"
#include "data/DataSet.h"
#include "data/UdtmMain.h"

#include <QAccessible>
#include <QtTest/qtestaccessible.h>

#include <functional>

namespace {
using Show = std::function<void()>;

// The accessible of the object named `name`, found by walking down from `root`.
QAccessibleInterface *find(QAccessibleInterface *root, const QString &name, int depth = 0)
{
    if (!root || depth > 40)
        return nullptr;
    if (root->object() && root->object()->objectName() == name)
        return root;
    for (int i = 0; i < root->childCount(); ++i)
        if (QAccessibleInterface *found = find(root->child(i), name, depth + 1))
            return found;
    return nullptr;
}

// The accessible of each row of a list: the items of a repeating-panel list, the first cell of
// each row of a grid.
QList<QAccessibleInterface *> rowsOf(QAccessibleInterface *list)
{
    QList<QAccessibleInterface *> rows;
    if (QAccessibleTableInterface *table = list->tableInterface()) {
        for (int row = 0; row < table->rowCount(); ++row)
            rows.append(table->cellAt(row, 0));
        return rows;
    }
    for (int i = 0; i < list->childCount(); ++i)
        if (list->child(i)->role() == QAccessible::ListItem)
            rows.append(list->child(i));
    return rows;
}

// The papers of the first session of the first day that has more than one.
void aSessionsPapers()
{
    dtmMain->openSessionDays();
    dtmMain->sessionsOfCurrentDay();
    DataSet &sessions = *dtmMain->IBqrySessao;
    sessions.last();
    for (sessions.first(); !sessions.eof(); sessions.next()) {
        dtmMain->papersOfCurrentSession();
        if (dtmMain->IBqryAgenda->recordCount() > 1)
            return;
    }
}
} // namespace

Q_DECLARE_METATYPE(Show)

class AccessibilityTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QTestAccessibility::initialize();
        QAccessible::setActive(true);
    }
    void cleanupTestCase() { QTestAccessibility::cleanup(); }
    void init() { QVERIFY(TestSupport::openBrowserFixture()); }
    void cleanup() { QCOMPARE(TestSupport::closeBrowserFixture(), QStringList()); }

    void everyRowSpeaksItsPaper_data()
    {
        QTest::addColumn<Show>("show");
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("dataSet");
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("role");
        QTest::newRow("papers list") << Show([] {
            dtmMain->allByTitle();
            frmMain->showPapersList(BrowserPage::PapersListBack::None);
        }) << "DBCtrlGrid2" << "IBqryPesquisa" << "TITULO" << int(QAccessible::List);
        QTest::newRow("agenda") << Show([] {
            aSessionsPapers();
            frmMain->showAgenda(BrowserPage::AgendaOrigin::Sessions);
        }) << "dbctgAgenda" << "IBqryAgenda" << "TITULO" << int(QAccessible::List);
        QTest::newRow("sessions") << Show([] {
            dtmMain->openSessionDays();
            dtmMain->sessionsOfCurrentDay();
            frmMain->showPage(TfrmMain::tgsessaodia);
        }) << "DBCtrlGrid1" << "IBqrySessao" << "NOME_SESSAO" << int(QAccessible::List);
        QTest::newRow("days") << Show([] {
            dtmMain->openSessionDays();
            frmMain->showPage(TfrmMain::tbSessao);
        }) << "dbctgTodos" << "IBqryDiaSessao" << "DIA" << int(QAccessible::List);
        QTest::newRow("authors") << Show([] {
            dtmMain->openAuthors();
            frmMain->showPage(TfrmMain::tbAutores);
        }) << "DBGrid1" << "IBqryAutores" << "NOME" << int(QAccessible::Table);
    }
    void everyRowSpeaksItsPaper()
    {
        QFETCH(Show, show);
        QFETCH(QString, list);
        QFETCH(QString, dataSet);
        QFETCH(QString, field);
        QFETCH(int, role);
        TestSupport::act(show);
        DataSet &set = *dtmMain->findChild<DataSet *>(dataSet);
        set.last();
        set.first();
        const int count = set.recordCount();
        QVERIFY(count > 1);

        QAccessibleInterface *window = QAccessible::queryAccessibleInterface(frmMain);
        QAccessibleInterface *view = find(window, list);
        QVERIFY2(view, "the list is not in the window's accessible tree");
        QCOMPARE(int(view->role()), role);
        QVERIFY(!view->text(QAccessible::Name).isEmpty());
        const QList<QAccessibleInterface *> rows = rowsOf(view);
        QCOMPARE(rows.size(), count);
        for (int row = 0; row < count; ++row) {
            const QString name = rows.at(row)->text(QAccessible::Name);
            QVERIFY2(name.contains(set.textAt(row, field)), qPrintable(name));
            QVERIFY2(name.contains(QStringLiteral("%1 of %2").arg(row + 1).arg(count)), qPrintable(name));
            QCOMPARE(bool(rows.at(row)->state().selected), row == 0);
            QCOMPARE(rows.at(row)->parent()->object(), view->object());
        }

        QTestAccessibility::clearEvents();
        TestSupport::act([&set] { set.moveTo(1); });
        const QList<QAccessibleInterface *> after = rowsOf(view);
        QVERIFY(!after.at(0)->state().selected);
        QVERIFY(after.at(1)->state().selected);
        // Qt tells assistive technology of a change only while one is there (not offscreen):
        // the AT-SPI walk under Xvfb hears it.
        if (!QAccessible::isActive())
            return;
        bool announced = false;
        for (QAccessibleEvent *event : QTestAccessibility::events())
            announced = announced
                        || (event->object() == view->object()
                            && (event->type() == QAccessible::Selection || event->type() == QAccessible::Focus
                                || event->type() == QAccessible::SelectionAdd));
        QVERIFY2(announced, "the new current row was not announced");
    }

    // The abstract's viewer carries the focus mark while the focus is inside it.
    void viewerMarksTheFocus()
    {
        TestSupport::act([] { frmMain->openAbstract(QStringLiteral("1"), BrowserPage::AbstractOrigin::PapersList); });
        auto *viewer = qobject_cast<ContentViewer *>(TestSupport::named(frmMain, QStringLiteral("wbResumo")));
        QVERIFY(viewer && viewer->backend());
        const QColor mark(0xE8, 0x74, 0x00);
        const QPoint edge(1, viewer->height() / 2);
        viewer->backend()->widget()->setFocus();
        QTRY_VERIFY(viewer->backend()->widget()->hasFocus());
        QCOMPARE(viewer->grab().toImage().pixelColor(edge), mark);
        TestSupport::named(frmMain, QStringLiteral("bttitle"))->setFocus();
        QTRY_VERIFY(!viewer->backend()->widget()->hasFocus());
        QVERIFY(viewer->grab().toImage().pixelColor(edge) != mark);
        QCOMPARE(viewer->accessibleName(), QStringLiteral("Resumo / Abstract"));
    }

    // A row's name follows what it shows: a new list names its rows anew.
    void rowsAreNamedAnewWithANewList()
    {
        TestSupport::act([] {
            dtmMain->allByTitle();
            frmMain->showPapersList(BrowserPage::PapersListBack::None);
        });
        QAccessibleInterface *view = find(QAccessible::queryAccessibleInterface(frmMain), QStringLiteral("DBCtrlGrid2"));
        QVERIFY(view);
        QVERIFY(view->childCount() > 1);
        TestSupport::act([] { dtmMain->search({true, QStringLiteral("LUÍSA"), false, {}, false, {}, false, {}}); });
        const int count = dtmMain->IBqryPesquisa->recordCount();
        QCOMPARE(view->childCount(), count);
        for (int row = 0; row < count; ++row)
            QVERIFY(view->child(row)->text(QAccessible::Name).contains(QStringLiteral("%1 of %2").arg(row + 1).arg(count)));
    }
};

MIRZO_TEST_MAIN(AccessibilityTest)
#include "tst_accessibility.moc"
