// The authors list: the grid of every author, and the agenda of the author chosen in it.
#include "TestSupport.h"

#include "browser/pages/AuthorsPage.h"
#include "browser/widgets/DBGrid.h"
#include "browser/widgets/DBNavigator.h"
#include "data/DataSet.h"
#include "data/UdtmMain.h"
#include "browser/UfrmMain.h"

#include <QHeaderView>
#include <QLabel>
#include <QSignalSpy>
#include <QTextEdit>
#include <QToolButton>

using TestSupport::clickNamed;
using TestSupport::named;

namespace {
// The position of a name here is also its row in the grid: rowCentre() and the record number
// checks both work from indexOf(), so the list must stay in the order the grid shows. JOÃO PEREIRA
// SANTOS is row 5, RENATA ALBUQUERQUE row 14.
const QStringList authors{"ANA PAULA SOUZA",      "BEATRIZ NOGUEIRA",     "FERNANDA COSTA",
                          "HELENA BARROS",        "JÉSSICA CONCEIÇÃO",    "JOÃO PEREIRA SANTOS",
                          "JOSÉ LIMA",            "JOSÉ LIMA NETO",       "JULIANA MOTA",
                          "LUÍSA D'ÁVILA",        "MARCOS VINÍCIUS TEIXEIRA",
                          "MARIA SILVA",          "PATRÍCIA RAMOS",       "PAULA SOUZA LIMA",
                          "RENATA ALBUQUERQUE",   "RICARDO GOMES",        "TIAGO FONSECA"};

// Looked up afresh on each call, because init() opens the browser anew for each test and a kept
// pointer would outlive its window.
DBGrid *grid()
{
    return qobject_cast<DBGrid *>(named(frmMain, QStringLiteral("DBGrid1")));
}

QPoint rowCentre(int row)
{
    return grid()->visualRect(grid()->model()->index(row, 0)).center();
}

// A double-click as the window system delivers it: press, release, double-click, release.
void doubleClick(QWidget *widget, const QPoint &pos)
{
    QTest::mouseClick(widget, Qt::LeftButton, {}, pos);
    QTest::mouseDClick(widget, Qt::LeftButton, {}, pos);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, pos);
}

void doubleClickAuthor(const QString &name)
{
    // The name must be written exactly as in authors, since indexOf() gives -1 for anything else.
    // The grid must already hold its rows too, or there is no row to aim at; the tests wait for
    // that first.
    doubleClick(grid()->viewport(), rowCentre(static_cast<int>(authors.indexOf(name))));
}

const QStringList firstPaperOfJoao{"15/10/2012 - Segunda-feira >>> 14:00 - 15:30",
                                   "Sessão: Comunicações orais I - Agroecologia e pós-colheita", "Sala 2 - Bloco B"};
// The gap between ">>>" and "- 12:00" is the place of a start time: this session has an end but no
// start, so the heading keeps both spaces.
const QStringList secondPaperOfJoao{"16/10/2012 - Terça-feira >>>  - 12:00", "Sessão: Sessão de pôsteres I",
                                    "Sala 1 - Bloco A"};
} // namespace

class ListsTest : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        QVERIFY(TestSupport::openBrowserFixture());
        frmMain->authorsPage()->showList();
    }
    // Whatever the fixture reports on closing makes the test fail, even when its own checks
    // passed.
    void cleanup() { QCOMPARE(TestSupport::closeBrowserFixture(), QStringList()); }

    void gridShowsEveryAuthorOnce()
    {
        QCOMPARE(frmMain->currentPage(), int(TfrmMain::tbAutores));
        QAbstractItemModel *model = grid()->model();
        // The rows may come in after the page is shown, so this polls until the count is right or
        // the time runs out. Reading the model at once could see it half filled.
        QTRY_COMPARE(model->rowCount(), authors.size());
        QStringList shown;
        for (int row = 0; row < model->rowCount(); ++row)
            shown.append(model->index(row, 0).data().toString());
        // One comparison of whole lists covers the order, a name shown twice and a name left out.
        QCOMPARE(shown, authors);
        QCOMPARE(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Autores / Authors"));
    }

    // The papers are the ID_TRA values in the order the agenda lists them. Paper 8 belongs to both
    // JOSÉ LIMA and JOSÉ LIMA NETO and paper 7 to the shorter name alone, so mixing up the two
    // names shows. An empty list means that the agenda still opens, without rows.
    void doubleClickShowsTheAuthorsPapers_data()
    {
        QTest::addColumn<QString>("author");
        QTest::addColumn<QStringList>("papers");
        QTest::newRow("two papers, by title") << "JOÃO PEREIRA SANTOS" << QStringList{"1", "3"};
        QTest::newRow("name inside another's") << "JOSÉ LIMA" << QStringList{"7", "8"};
        QTest::newRow("the longer name") << "JOSÉ LIMA NETO" << QStringList{"8"};
        QTest::newRow("apostrophe") << "LUÍSA D'ÁVILA" << QStringList{"6"};
        QTest::newRow("stored in mixed case") << "MARIA SILVA" << QStringList{"1"};
        QTest::newRow("paper in no session") << "RICARDO GOMES" << QStringList{};
    }
    void doubleClickShowsTheAuthorsPapers()
    {
        QFETCH(QString, author);
        QFETCH(QStringList, papers);
        QTRY_COMPARE(grid()->model()->rowCount(), authors.size());
        // Set up just before the clicks, so that it counts what they cause. doubleClick() also
        // sends a plain click first, and the count of exactly one shows that this click and the
        // double-click do not both open the agenda.
        QSignalSpy opened(dtmMain->IBqryAgenda, &DataSet::opened);
        doubleClickAuthor(author);
        QCOMPARE(opened.count(), 1);
        QCOMPARE(dtmMain->IBqryAutores->text(QStringLiteral("NOME")), author);
        QCOMPARE(frmMain->currentPage(), int(TfrmMain::tbAgenda));
        QCOMPARE(TestSupport::rows(*dtmMain->IBqryAgenda, {QStringLiteral("ID_TRA")}), papers);
        // isHidden() tells whether the button itself was hidden, unlike isVisible(), which also
        // depends on its parents being on the screen.
        QVERIFY(!named(frmMain, QStringLiteral("btauthors"))->isHidden());
        QVERIFY(named(frmMain, QStringLiteral("btsessionname"))->isHidden());
    }

    void doubleClickOffTheRowsUsesTheCurrentAuthor_data()
    {
        QTest::addColumn<QString>("where");
        QTest::newRow("title row") << "title";
        QTest::newRow("below the last row") << "below";
    }
    void doubleClickOffTheRowsUsesTheCurrentAuthor()
    {
        QFETCH(QString, where);
        QTRY_COMPARE(grid()->model()->rowCount(), authors.size());
        const int joao = static_cast<int>(authors.indexOf(QStringLiteral("JOÃO PEREIRA SANTOS")));
        // The plain click makes row 5 the current record without leaving the page. The
        // double-click that follows hits no row, so the agenda can take its author only from this
        // record.
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, rowCentre(joao));
        QCOMPARE(dtmMain->IBqryAutores->recNo(), joao);
        // The title row has a viewport of its own, apart from that of the rows. For the other
        // case, 40 pixels under the centre of the last row must fall below that row, so this
        // relies on rows less than 80 pixels high.
        if (where == QLatin1String("title"))
            doubleClick(grid()->horizontalHeader()->viewport(), grid()->horizontalHeader()->rect().center());
        else
            doubleClick(grid()->viewport(), rowCentre(static_cast<int>(authors.size()) - 1) + QPoint(0, 40));
        QCOMPARE(dtmMain->IBqryAutores->recNo(), joao);
        QCOMPARE(frmMain->currentPage(), int(TfrmMain::tbAgenda));
        QCOMPARE(TestSupport::rows(*dtmMain->IBqryAgenda, {QStringLiteral("ID_TRA")}), (QStringList{"1", "3"}));
    }

    // The author has two papers, so Next and Last end on the same one; Prior and First then have
    // to bring the first heading back.
    void authorsAgendaHeadingFollowsTheNavigator_data()
    {
        QTest::addColumn<QStringList>("buttons");
        QTest::addColumn<QStringList>("heading");
        QTest::newRow("first paper") << QStringList{} << firstPaperOfJoao;
        QTest::newRow("next") << QStringList{"Next"} << secondPaperOfJoao;
        QTest::newRow("next, prior") << QStringList{"Next", "Prior"} << firstPaperOfJoao;
        QTest::newRow("last") << QStringList{"Last"} << secondPaperOfJoao;
        QTest::newRow("last, first") << QStringList{"Last", "First"} << firstPaperOfJoao;
    }
    void authorsAgendaHeadingFollowsTheNavigator()
    {
        QFETCH(QStringList, buttons);
        QFETCH(QStringList, heading);
        QTRY_COMPARE(grid()->model()->rowCount(), authors.size());
        doubleClickAuthor(QStringLiteral("JOÃO PEREIRA SANTOS"));
        auto *navigator = qobject_cast<DBNavigator *>(named(frmMain, QStringLiteral("DBNavigator2")));
        for (const QString &button : buttons)
            QTest::mouseClick(navigator->button(button), Qt::LeftButton);
        QCOMPARE(::TestSupport::agendaHeading(), heading);
    }

    void backToAuthorsShowsTheAuthorLastChosen()
    {
        QTRY_COMPARE(grid()->model()->rowCount(), authors.size());
        const int renata = static_cast<int>(authors.indexOf(QStringLiteral("RENATA ALBUQUERQUE")));
        doubleClickAuthor(authors.at(renata));
        // Made after the agenda is open, so it sees only the way back. A reload of the authors
        // would close the data set and count here, and the checks below on the current record
        // could then pass by chance.
        QSignalSpy closed(dtmMain->IBqryAutores, &DataSet::closed);
        clickNamed(frmMain, QStringLiteral("btauthors"));
        QCOMPARE(frmMain->currentPage(), int(TfrmMain::tbAutores));
        QCOMPARE(closed.count(), 0);
        QCOMPARE(dtmMain->IBqryAutores->recNo(), renata);
        QCOMPARE(grid()->currentIndex().row(), renata);
        // The current row must also be scrolled into view: its whole rectangle has to lie inside
        // the viewport, not just a part of it.
        QVERIFY(grid()->viewport()->rect().contains(grid()->visualRect(grid()->currentIndex())));
    }

    void menuButton()
    {
        clickNamed(frmMain, QStringLiteral("SpeedButton15"));
        QCOMPARE(frmMain->currentPage(), int(TfrmMain::tbsPrincipal));
    }
};

MIRZO_TEST_MAIN(ListsTest)
#include "tst_lists.moc"
