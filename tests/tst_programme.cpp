// The programme: the session days, the sessions of a day, and the agenda of a session with its
// heading.
#include "TestSupport.h"

#include "browser/widgets/DBCtrlGrid.h"
#include "data/DataSet.h"
#include "browser/pages/SessionDaysPage.h"
#include "data/UdtmMain.h"
#include "browser/UfrmMain.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTextEdit>

using TestSupport::clickNamed;
using TestSupport::named;

namespace {
// Gives null when the named widget is not a DBCtrlGrid. Callers use the result unchecked, so a
// renamed grid ends the test run instead of failing one check.
DBCtrlGrid *grid(const QString &name)
{
    return qobject_cast<DBCtrlGrid *>(named(frmMain, name));
}

// Clicks a row's panel (scrolled into view first), on its background or on one of its texts.
void clickRow(const QString &gridName, int row, const QString &text = {})
{
    DBCtrlGrid *list = grid(gridName);
    // A null rectangle stands for a row that has no panel on show. Making the row current brings
    // it into view, and the rectangle is asked for again below. This also moves the current row
    // before the click does.
    if (list->panelRect(row).isNull())
        list->dataSource()->dataSet()->moveTo(row);
    if (!text.isEmpty()) {
        // A failed QCOMPARE returns from this helper alone; the calling test goes on, already
        // marked as failed. Rows clicked by a text are row 0 throughout this class, which is
        // current once its list has been opened.
        QCOMPARE(list->dataSource()->dataSet()->recNo(), row); // the texts lie on the current panel
        clickNamed(list, text);
        return;
    }
    // Three pixels in from the corner lands on the panel's background, clear of its texts.
    QTest::mouseClick(list, Qt::LeftButton, {}, list->panelRect(row).topLeft() + QPoint(3, 3));
}

// The third heading line, which holds the room. It is a text edit, so unlike a label it can be
// left with more than one paragraph.
QTextEdit *roomLine()
{
    return qobject_cast<QTextEdit *>(named(frmMain, QStringLiteral("lblTitAgenda3")));
}

} // namespace

class ProgrammeTest : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs this before each test function and again for each data row, so a test may close
    // a dataset or replace its SQL without handing that on to the next one.
    void init()
    {
        QVERIFY(TestSupport::openBrowserFixture());
        frmMain->sessionDaysPage()->showDays();
    }
    // The list returned must be empty; anything in it fails the test that has just run.
    void cleanup() { QCOMPARE(TestSupport::closeBrowserFixture(), QStringList()); }

    void daysAreListedOnce()
    {
        QCOMPARE(frmMain->currentPage(), int(TfrmMain::tbSessao));
        dtmMain->IBqryDiaSessao->last();
        QCOMPARE(TestSupport::rows(*dtmMain->IBqryDiaSessao, {QStringLiteral("DIA")}),
                 (QStringList{"15/10/2012 - Segunda-feira", "16/10/2012 - Terça-feira",
                              "17/10/2012 - Quarta-feira (Dia D'Ouro)"}));
    }

    // Sessions are written as id, time span and room. On the first day session 2 leads by its
    // 08:30 start, and sessions 3 and 1, both at 14:00, follow by room, "Auditório" before "Sala".
    // On the second day both starts are empty, and the session ending at 12:00 precedes the one
    // ending at 17:00 although its room sorts later.
    void dayListsItsSessionsByTimeThenRoom_data()
    {
        QTest::addColumn<int>("day");
        QTest::addColumn<QString>("text"); // clicked on this text of the panel, or on its background
        QTest::addColumn<QStringList>("sessions");
        QTest::newRow("first day, its text")
            << 0 << "dbtxtAUTOR"
            << QStringList{"2|08:30 - 10:00|Auditório Principal", "3|14:00 - 15:30|Auditório Principal",
                           "1|14:00 - 15:30|Sala 2 - Bloco B"};
        QTest::newRow("second day, no start times")
            << 1 << "" << QStringList{"4| - 12:00|Sala 1 - Bloco A", "5| - 17:00|Auditório Principal"};
        QTest::newRow("third day, apostrophe, scrolled into view")
            << 2 << "" << QStringList{"6|10:00 - 11:30|Auditório Principal"};
    }
    void dayListsItsSessionsByTimeThenRoom()
    {
        QFETCH(int, day);
        QFETCH(QString, text);
        QFETCH(QStringList, sessions);
        // The spy is set up before the click and the count must be exactly 1, so a click that
        // opens the sessions twice fails as well as one that does not open them.
        QSignalSpy opened(dtmMain->IBqrySessao, &DataSet::opened);
        clickRow(QStringLiteral("dbctgTodos"), day, text);
        QCOMPARE(opened.count(), 1);
        QCOMPARE(dtmMain->IBqryDiaSessao->recNo(), day);
        QCOMPARE(frmMain->currentPage(), int(TfrmMain::tgsessaodia));
        dtmMain->IBqrySessao->last();
        QCOMPARE(TestSupport::rows(*dtmMain->IBqrySessao,
                                   {QStringLiteral("ID_SES"), QStringLiteral("Horario"), QStringLiteral("SSL_DESCRICAO")}),
                 sessions);
    }

    // The day and session columns are row positions in the two lists, not ids. Session 1 is
    // reached as day 0, row 2, because it comes last among that day's sessions. Its papers are
    // expected as 2, 1: the order of presentation, not of id.
    void sessionShowsItsPapersInOrderWithItsHeading_data()
    {
        QTest::addColumn<int>("day");
        QTest::addColumn<int>("session");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("papers");
        QTest::addColumn<QStringList>("heading");
        QTest::newRow("session 1, presentation order")
            << 0 << 2 << "" << QStringList{"2", "1"}
            << QStringList{"15/10/2012 - Segunda-feira >>> 14:00 - 15:30",
                           "Sessão: Comunicações orais I - Agroecologia e pós-colheita", "Sala 2 - Bloco B"};
        QTest::newRow("session 2 by its name text")
            << 0 << 0 << "DBText5" << QStringList{"13"}
            << QStringList{"15/10/2012 - Segunda-feira >>> 08:30 - 10:00", "Sessão: Conferência de abertura",
                           "Auditório Principal"};
        QTest::newRow("session 3, same time as session 1")
            << 0 << 1 << "" << QStringList{"4", "7"}
            << QStringList{"15/10/2012 - Segunda-feira >>> 14:00 - 15:30",
                           "Sessão: Comunicações orais II - Educação e saúde", "Auditório Principal"};
        QTest::newRow("session 4, no start time")
            << 1 << 0 << "DBText11" << QStringList{"3", "5"}
            << QStringList{"16/10/2012 - Terça-feira >>>  - 12:00", "Sessão: Sessão de pôsteres I", "Sala 1 - Bloco A"};
        // With no paper in the agenda there is no row to take the values from, so the heading
        // keeps its fixed parts, " >>>  - " and "Sessão: ", and the room is empty.
        QTest::newRow("session 5, only unpublished papers")
            << 1 << 1 << "" << QStringList{} << QStringList{" >>>  - ", "Sessão: ", ""};
        QTest::newRow("session 6, apostrophe in the day")
            << 2 << 0 << "DBText1" << QStringList{"6", "8"}
            << QStringList{"17/10/2012 - Quarta-feira (Dia D'Ouro) >>> 10:00 - 11:30",
                           "Sessão: Mesa temática - Memória e território", "Auditório Principal"};
    }
    void sessionShowsItsPapersInOrderWithItsHeading()
    {
        QFETCH(int, day);
        QFETCH(int, session);
        QFETCH(QString, text);
        QFETCH(QStringList, papers);
        QFETCH(QStringList, heading);
        // Two paragraphs are put in beforehand. The block count of 1 further down then shows that
        // the room replaced them and was not added to them.
        roomLine()->setPlainText(QStringLiteral("left over\nfrom before"));
        clickRow(QStringLiteral("dbctgTodos"), day);
        // Set up after the day has been clicked, so that it counts just what the session's click
        // opens.
        QSignalSpy opened(dtmMain->IBqryAgenda, &DataSet::opened);
        clickRow(QStringLiteral("DBCtrlGrid1"), session, text);
        QCOMPARE(opened.count(), 1);
        QCOMPARE(frmMain->currentPage(), int(TfrmMain::tbAgenda));
        QCOMPARE(TestSupport::rows(*dtmMain->IBqryAgenda, {QStringLiteral("ID_TRA")}), papers);
        // An empty dataset has no current row and reports -1; otherwise the agenda stands on its
        // first paper.
        QCOMPARE(dtmMain->IBqryAgenda->recNo(), papers.isEmpty() ? -1 : 0);
        QCOMPARE(TestSupport::agendaHeading(), heading);
        QCOMPARE(roomLine()->document()->blockCount(), 1);
        // isHidden() tells whether the widget itself was hidden, whatever its parents' state. An
        // agenda reached through a session offers the way back to the sessions and not the one to
        // the authors.
        QVERIFY(!named(frmMain, QStringLiteral("btsessionname"))->isHidden());
        QVERIFY(named(frmMain, QStringLiteral("btauthors"))->isHidden());
    }

    // Row 1 is chosen on purpose: a list that had been opened again on the way back would stand on
    // row 0. The session there, number 5, has no papers, so the way back is shown to work from an
    // empty agenda too.
    void sessionNamesLeadBackToTheSessions()
    {
        clickRow(QStringLiteral("dbctgTodos"), 1);
        clickRow(QStringLiteral("DBCtrlGrid1"), 1);
        clickNamed(frmMain, QStringLiteral("btsessionname"));
        QCOMPARE(frmMain->currentPage(), int(TfrmMain::tgsessaodia));
        QCOMPARE(dtmMain->IBqrySessao->recNo(), 1);
    }

    // The third day is clicked first in both cases. Days left open must still stand on row 2,
    // while closed ones are opened again and start at row 0.
    void sessionDaysButton_data()
    {
        QTest::addColumn<bool>("closed");
        QTest::addColumn<int>("day");
        QTest::newRow("days still open keep their day") << false << 2;
        QTest::newRow("days closed are opened again") << true << 0;
    }
    void sessionDaysButton()
    {
        QFETCH(bool, closed);
        QFETCH(int, day);
        clickRow(QStringLiteral("dbctgTodos"), 2);
        if (closed)
            dtmMain->IBqryDiaSessao->close();
        clickNamed(frmMain, QStringLiteral("SpeedButton17"));
        QCOMPARE(frmMain->currentPage(), int(TfrmMain::tbSessao));
        QVERIFY(dtmMain->IBqryDiaSessao->active());
        QCOMPARE(dtmMain->IBqryDiaSessao->recNo(), day);
    }

    void noDaysListNoSessions()
    {
        DataSet &days = *dtmMain->IBqryDiaSessao;
        // The condition is false for any row, so the statement is valid and the list empty. The
        // click goes to a fixed point of the grid, as there is no panel whose rectangle could be
        // asked for.
        days.setSql(QStringLiteral("SELECT DIA FROM SESSAO WHERE 1 = 0"));
        days.open();
        QTest::mouseClick(grid(QStringLiteral("dbctgTodos")), Qt::LeftButton, {}, QPoint(20, 20));
        QCOMPARE(dtmMain->IBqrySessao->recordCount(), 0);
    }

    // Three pages, each with its own button back to the main menu page.
    void menuButtons_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("button");
        QTest::newRow("days") << int(TfrmMain::tbSessao) << "SpeedButton9";
        QTest::newRow("sessions") << int(TfrmMain::tgsessaodia) << "SpeedButton12";
        QTest::newRow("agenda") << int(TfrmMain::tbAgenda) << "SpeedButton14";
    }
    void menuButtons()
    {
        QFETCH(int, page);
        QFETCH(QString, button);
        // The page is shown directly, without the clicks that lead there, so a failure here points
        // at the button alone.
        frmMain->showPage(page);
        clickNamed(frmMain, button);
        QCOMPARE(frmMain->currentPage(), int(TfrmMain::tbsPrincipal));
    }
};

MIRZO_TEST_MAIN(ProgrammeTest)
#include "tst_programme.moc"
