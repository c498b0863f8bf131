// The repeating-panel list over the papers data set: panels, clicks, scrolling and colours.
#include "TestSupport.h"

#include "browser/widgets/DBCtrlGrid.h"
#include "browser/widgets/DBNavigator.h"
#include "browser/widgets/DBText.h"
#include "data/DataSet.h"
#include "browser/DataSource.h"
#include "data/Queries.h"
#include "data/UdtmMain.h"

#include <QScrollBar>
#include <QSignalSpy>
#include <QToolButton>
#include <QWheelEvent>

#include <memory>

namespace {
// The titles of query B, in its order (ID_TRA 1, 5, 13, 7, 9, 4, 6, 3, 8, 2).
const QString firstTitle = QStringLiteral("AGROECOLOGIA E SEGURANÇA ALIMENTAR NO SEMIÁRIDO BAIANO");
// The fixture gives ten papers, so the last row number is 9 and, with three panels in view, the
// furthest top row is 10 - 3 = 7.
constexpr int allRows = 10;
constexpr int panels = 3;
// Panels are stacked without gaps, so row offsets are multiples of 60: the three in view cover y 0
// to 59, 60 to 119 and 120 to 179.
const QSize panelSize(400, 60);
const QColor white(Qt::white);
const QColor selected(0xEB, 0xEB, 0xEB);
// Where the title control lies on a panel, and a point of the panel's background.
const QRect titleGeometry(10, 5, 380, 20);
// Measured from a panel's own corner. The title ends at y 24, so y 50 hits the panel itself and
// not the control on it.
const QPoint background(200, 50);

// Delivers a vertical wheel turn straight to the widget and returns once it is handled, so a test
// can check the row at once. A notch is 120 units; a negative delta moves down the list.
void sendWheel(QWidget *widget, int delta)
{
    const QPointF pos = widget->rect().center();
    QWheelEvent event(pos, widget->mapToGlobal(pos), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(widget, &event);
}
} // namespace

// The data module lives for the whole class, while the window and its widgets are built anew for
// each test. The papers data set is therefore the state that tests share, and cleanup() closes it
// so that the next test starts from a closed list.
class CtrlGridTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { TestSupport::createDataModule(); }
    void cleanupTestCase() { TestSupport::destroyAll(); }

    void init()
    {
        m_window = std::make_unique<QWidget>();
        m_source = new DataSource(QStringLiteral("dtsTest"), m_window.get());
        m_source->setDataSet(papers());
        // Built the way a form builds it: the controls are children of the list.
        m_grid = new DBCtrlGrid(m_window.get());
        // The 17 extra pixels hold the scroll bar, so x from 400 on is outside the panels. The
        // height is exactly three panels, 180 pixels, with no partly shown fourth.
        m_grid->setGeometry(0, 0, panelSize.width() + 17, panels * panelSize.height());
        m_grid->setRowCount(panels);
        m_grid->setPanelSize(panelSize);
        m_grid->setPanelColor(white);
        m_grid->setSelectedColor(selected);
        // The title gets a field but no data source of its own: as a child of the list it takes
        // its row from the list's source. Compare textOutsideAListFollowsItsSource(), where the
        // control has to be given one.
        m_title = new DBText(m_grid);
        m_title->setObjectName(QStringLiteral("DBText3"));
        m_title->setGeometry(titleGeometry);
        m_title->setDataField(QStringLiteral("TITULO"));
        m_navigator = new DBNavigator(m_window.get());
        m_navigator->setGeometry(0, 200, 160, 25);
        m_grid->setDataSource(m_source);
        m_navigator->setDataSource(m_source);
        m_window->resize(450, 240);
        m_window->show();
        // Visibility checks, mouse events and grabs below depend on a window that is really on
        // screen.
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        // The spy comes last, so its count starts at zero for what the test itself does.
        m_clicks = std::make_unique<QSignalSpy>(m_grid, &DBCtrlGrid::panelClicked);
    }
    void cleanup()
    {
        // The spy goes before the list it watches. Deleting the window then deletes its source,
        // list and navigator, so closing the data set afterwards notifies no widget of this test.
        m_clicks.reset();
        m_window.reset();
        papers()->close();
    }

    // The real controls exist once and travel to the current row's panel. For row 2 the title must
    // move down by 2 * 60, from y 5 to y 125, and show that row's text.
    void controlsLieOnTheCurrentPanel()
    {
        allByTitle();
        QCOMPARE(m_title->text(), firstTitle);
        QCOMPARE(m_title->mapTo(m_grid, QPoint(0, 0)), titleGeometry.topLeft());
        papers()->moveTo(2);
        QCOMPARE(m_title->text(), papers()->textAt(2, QStringLiteral("TITULO")));
        QCOMPARE(m_title->mapTo(m_grid, QPoint(0, 0)), titleGeometry.topLeft() + QPoint(0, 2 * panelSize.height()));
        QVERIFY(m_title->isVisible());
    }

    void clickMakesRowCurrentThenSignalsOnce_data()
    {
        QTest::addColumn<int>("panel");
        QTest::addColumn<QPoint>("pos");
        QTest::newRow("background of the second panel") << 1 << background;
        QTest::newRow("title of the third panel") << 2 << titleGeometry.center();
        // The point (0, 0) of panel 2 is y 120 of the list, the first pixel after the second
        // panel. A boundary taken one pixel too far would choose row 1.
        QTest::newRow("top left corner of the third panel") << 2 << QPoint(0, 0);
        // The row does not change here, yet the click must still be signalled: the signal tells of
        // a click, not of a move.
        QTest::newRow("current panel's background") << 0 << background;
    }
    void clickMakesRowCurrentThenSignalsOnce()
    {
        QFETCH(int, panel);
        QFETCH(QPoint, pos);
        allByTitle();
        // No row has the number -1, so the value also shows a signal that did not come.
        int rowWhenSignalled = -1;
        // Reading the row inside the handler checks the order: the data set has already moved when
        // panelClicked arrives, so a handler may work on the current row.
        connect(m_grid, &DBCtrlGrid::panelClicked, this, [&] { rowWhenSignalled = papers()->recNo(); });
        QTest::mouseClick(m_grid, Qt::LeftButton, {}, pos + QPoint(0, panel * panelSize.height()));
        QCOMPARE(papers()->recNo(), panel);
        QCOMPARE(m_clicks->count(), 1);
        QCOMPARE(rowWhenSignalled, panel);
    }

    void clickOnTheCurrentPanelsControl()
    {
        allByTitle();
        // Going to the last row puts the real controls on the bottom panel, away from where they
        // start.
        m_navigator->button(QStringLiteral("Last"))->click();
        // The control of the current panel receives the click itself.
        TestSupport::clickNamed(m_window.get(), QStringLiteral("DBText3"));
        QCOMPARE(papers()->recNo(), allRows - 1);
        QCOMPARE(m_clicks->count(), 1);
        // So does the panel under the controls.
        QTest::mouseClick(m_grid->currentPanel(), Qt::LeftButton, {}, background);
        QCOMPARE(papers()->recNo(), allRows - 1);
        QCOMPARE(m_clicks->count(), 2);
    }

    void clickOutsideThePanelsDoesNothing_data()
    {
        QTest::addColumn<QString>("author"); // search by this author: its rows fill fewer panels
        QTest::addColumn<QPoint>("pos");
        // This author has two papers, filling y 0 to 119. The click at y 130 falls in the third
        // panel's place, which has no row.
        QTest::newRow("below the last of two panels") << "JOSÉ LIMA" << QPoint(200, 2 * 60 + 10);
        QTest::newRow("empty list") << "ZZZ" << QPoint(200, 10);
        QTest::newRow("scroll bar") << "JOSÉ LIMA" << QPoint(410, 10);
    }
    void clickOutsideThePanelsDoesNothing()
    {
        QFETCH(QString, author);
        QFETCH(QPoint, pos);
        // Of the four conditions only the first is switched on, with the author beside it; the
        // others are off and carry empty values.
        const Queries::Composed query = Queries::search({true, author, false, {}, false, {}, false, {}});
        TdtmMain::runFetchingAll(*papers(), query);
        // Compared with its own earlier value, because the empty list has no row whose number
        // could be expected here.
        const int before = papers()->recNo();
        QTest::mouseClick(m_grid, Qt::LeftButton, {}, pos);
        QCOMPARE(papers()->recNo(), before);
        QCOMPARE(m_clicks->count(), 0);
    }

    // Pressing chooses the row and releasing on the same panel makes the click. Pressed at y 110
    // and released at y 50, the mouse has left panel 1; released at y 112 it is still there, so a
    // small drift does not lose the click.
    void releasedElsewhereIsNoClick()
    {
        allByTitle();
        const QPoint second = background + QPoint(0, panelSize.height());
        QTest::mousePress(m_grid, Qt::LeftButton, {}, second);
        QTest::mouseRelease(m_grid, Qt::LeftButton, {}, background);
        QCOMPARE(papers()->recNo(), 1); // the press made its row current
        QCOMPARE(m_clicks->count(), 0);
        QTest::mousePress(m_grid, Qt::LeftButton, {}, second);
        QTest::mouseRelease(m_grid, Qt::LeftButton, {}, second + QPoint(0, 2));
        QCOMPARE(m_clicks->count(), 1);
    }

    void clickOnAClosedList()
    {
        QTest::mouseClick(m_grid, Qt::LeftButton, {}, background);
        QCOMPARE(m_clicks->count(), 0);
        QVERIFY(!m_grid->currentPanel()->isVisible());
    }

    // The window scrolls by as little as brings the current row into view. From rows 0 to 2, a
    // third Next reaches row 3 and shows rows 1 to 3, so the top is 1. From rows 7 to 9, two
    // Priors stay inside and the third takes the top to 6.
    void navigatorMovesScrollTheWindow_data()
    {
        QTest::addColumn<QStringList>("buttons");
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("top");
        QTest::newRow("next within the window") << QStringList{"Next", "Next"} << 2 << 0;
        QTest::newRow("next past the window") << QStringList{"Next", "Next", "Next"} << 3 << 1;
        QTest::newRow("last") << QStringList{"Last"} << allRows - 1 << allRows - panels;
        QTest::newRow("prior from last stays in the window") << QStringList{"Last", "Prior", "Prior"} << 7 << 7;
        QTest::newRow("prior past the window") << QStringList{"Last", "Prior", "Prior", "Prior"} << 6 << 6;
        QTest::newRow("first") << QStringList{"Last", "First"} << 0 << 0;
    }
    void navigatorMovesScrollTheWindow()
    {
        QFETCH(QStringList, buttons);
        QFETCH(int, current);
        QFETCH(int, top);
        allByTitle();
        for (const QString &name : std::as_const(buttons))
            QTest::mouseClick(m_navigator->button(name), Qt::LeftButton);
        QCOMPARE(papers()->recNo(), current);
        QCOMPARE(m_grid->topRow(), top);
        // panelRect() takes a row number, not a place in the window: with top row 1, row 3 is the
        // third panel down.
        QCOMPARE(m_grid->currentPanel()->geometry(), m_grid->panelRect(current));
        QCOMPARE(m_title->text(), papers()->textAt(current, QStringLiteral("TITULO")));
        // The bar follows the current row and not the top row, which is why its maximum is 9 and
        // not 7.
        QCOMPARE(m_grid->scrollBar()->value(), current);
        QCOMPARE(m_clicks->count(), 0);
    }

    void navigatorButtonsAtTheEnds()
    {
        // Writes the four buttons as digits in the order First, Prior, Next, Last, so one
        // comparison covers them together: 0011 is the first row, 1100 the last, 0000 a closed
        // data set.
        const auto enabled = [this] {
            QString state;
            for (const char *name : {"First", "Prior", "Next", "Last"})
                state += m_navigator->button(QString::fromLatin1(name))->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
            return state;
        };
        QCOMPARE(enabled(), QStringLiteral("0000"));
        allByTitle();
        QCOMPARE(enabled(), QStringLiteral("0011"));
        papers()->next();
        QCOMPARE(enabled(), QStringLiteral("1111"));
        papers()->last();
        QCOMPARE(enabled(), QStringLiteral("1100"));
    }

    void wheelMovesTheCurrentRow()
    {
        allByTitle();
        // Four notches go from row 0 to row 4, so the window shows rows 2 to 4. The upward turns
        // below end at row 2, still in view, and the top stays at 2.
        for (int notch = 0; notch < 4; ++notch)
            sendWheel(m_grid, -120);
        QCOMPARE(papers()->recNo(), 4);
        QCOMPARE(m_grid->topRow(), 2);
        sendWheel(m_title, 120); // over a control: the list still scrolls
        QCOMPARE(papers()->recNo(), 3);
        sendWheel(m_grid, 60); // half a notch waits for the other half
        QCOMPARE(papers()->recNo(), 3);
        sendWheel(m_grid, 60);
        QCOMPARE(papers()->recNo(), 2);
        QCOMPARE(m_grid->topRow(), 2);
        QCOMPARE(m_clicks->count(), 0);
    }

    void keysMoveTheCurrentRow_data()
    {
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("top");
        QTest::newRow("down") << QList<int>{Qt::Key_Down, Qt::Key_Down, Qt::Key_Down} << 3 << 1;
        // Page Down moves by the three panels, from row 0 to row 3 with top 1. Up then goes to row
        // 2, which is inside rows 1 to 3, so nothing scrolls.
        QTest::newRow("page down, up") << QList<int>{Qt::Key_PageDown, Qt::Key_Up} << 2 << 1;
        QTest::newRow("end") << QList<int>{Qt::Key_End} << allRows - 1 << allRows - panels;
        QTest::newRow("end, home") << QList<int>{Qt::Key_End, Qt::Key_Home} << 0 << 0;
    }
    void keysMoveTheCurrentRow()
    {
        QFETCH(QList<int>, keys);
        QFETCH(int, current);
        QFETCH(int, top);
        allByTitle();
        for (const int key : std::as_const(keys))
            QTest::keyClick(m_grid, Qt::Key(key));
        QCOMPARE(papers()->recNo(), current);
        QCOMPARE(m_grid->topRow(), top);
    }

    void scrollBarMovesTheCurrentRow()
    {
        allByTitle();
        QCOMPARE(m_grid->scrollBar()->maximum(), allRows - 1);
        // A page on the bar is a window of three rows, and moving the bar moves the data set's
        // current row, not just the view.
        m_grid->scrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
        QCOMPARE(papers()->recNo(), panels);
        QCOMPARE(m_grid->topRow(), 1);
        m_grid->scrollBar()->setValue(allRows - 1);
        QCOMPARE(papers()->recNo(), allRows - 1);
        QCOMPARE(m_grid->topRow(), allRows - panels);
    }

    void reopeningShowsTheFirstRows()
    {
        allByTitle();
        // Leaves the window at top row 7, so a top row kept from the previous run would show after
        // reopening.
        papers()->last();
        allByTitle();
        QCOMPARE(m_grid->topRow(), 0);
        QCOMPARE(m_title->text(), firstTitle);
        papers()->close();
        QCOMPARE(m_grid->topRow(), 0);
        QVERIFY(!m_grid->currentPanel()->isVisible());
        QCOMPARE(m_grid->panelRect(0), QRect());
    }

    void fetchesOnlyTheRowsItShows()
    {
        // Opened without the fetch-all pattern: the list asks for the rows of its panels only.
        papers()->setSql(Queries::allByTitle());
        papers()->open();
        QCOMPARE(papers()->recordCount(), panels);
        QVERIFY(!papers()->allFetched());
        // The first two steps stay on rows already read for the panels. The third reaches row 3,
        // and exactly one more row is fetched, making four.
        m_navigator->button(QStringLiteral("Next"))->click();
        m_navigator->button(QStringLiteral("Next"))->click();
        m_navigator->button(QStringLiteral("Next"))->click();
        QCOMPARE(papers()->recNo(), 3);
        QCOMPARE(papers()->recordCount(), 4);
        QCOMPARE(m_title->text(), papers()->textAt(3, QStringLiteral("TITULO")));
    }

    void panelColours()
    {
        allByTitle();
        papers()->moveTo(1);
        const QImage image = m_grid->grab().toImage();
        const auto colourAt = [&](int panel) {
            // Samples at x 200 and y 40, 100 and 160, below the title of each panel, so text
            // cannot disturb the colour read.
            return image.pixelColor(background + QPoint(0, panel * panelSize.height() - 10));
        };
        QCOMPARE(colourAt(0), white);
        QCOMPARE(colourAt(1), selected);
        QCOMPARE(colourAt(2), white);
    }

    void otherPanelsArePaintedFromTheControls()
    {
        // With one colour for every panel, the second panel looks the same whether it is painted
        // as another row's panel or carries the real controls as the current one.
        allByTitle();
        m_grid->setSelectedColor(white);
        m_grid->clearFocus(); // the focus mark would tell the current panel apart
        const QRect second = m_grid->panelRect(1);
        const QImage painted = m_grid->grab(second).toImage();
        papers()->moveTo(1);
        // Had the list scrolled, the same rectangle would show another row and the two pictures
        // could not be compared.
        QCOMPARE(m_grid->topRow(), 0);
        const QImage real = m_grid->grab(second).toImage();
        QCOMPARE(painted, real);
        // and the painted panel is not an empty one
        papers()->moveTo(0);
        // Without a field the title has nothing to draw. The picture must now differ, which shows
        // that the equal pictures above were not both blank.
        m_title->setDataField({});
        QVERIFY(m_grid->grab(second).toImage() != painted);
    }

    void hiddenControlStaysHidden()
    {
        auto *hidden = new DBText(m_grid);
        hidden->setDataField(QStringLiteral("NOME"));
        // Hidden before the data set opens, since opening shows the current panel with its
        // controls and must not bring this one back.
        hidden->hide();
        allByTitle();
        QVERIFY(!hidden->isVisible());
    }

    void textOutsideAListFollowsItsSource()
    {
        // On the stack in spite of its parent: it is destroyed first and takes itself off the
        // window's children, so the window does not delete it again.
        DBText text(m_window.get());
        text.setDataField(QStringLiteral("NOME"));
        text.setDataSource(m_source);
        QCOMPARE(text.text(), QString());
        allByTitle();
        QCOMPARE(text.text(), QStringLiteral("Comunicação oral"));
        papers()->next();
        papers()->next(); // paper 5, the third by title
        QCOMPARE(text.text(), QStringLiteral("Pôster"));
        papers()->close();
        QCOMPARE(text.text(), QString());
    }

private:
    static DataSet *papers() { return dtmMain->IBqryPesquisa; }
    // Fetches through to the end, so the row count is ten from the start and the scroll bar has
    // its full range. fetchesOnlyTheRowsItShows() avoids this on purpose.
    static void allByTitle() { TdtmMain::runFetchingAll(*papers(), Queries::allByTitle()); }

    // Owns the source, list, title and navigator through Qt's parent links. The plain pointers
    // below are valid only between init() and cleanup().
    std::unique_ptr<QWidget> m_window;
    DataSource *m_source = nullptr;
    DBCtrlGrid *m_grid = nullptr;
    DBText *m_title = nullptr;
    DBNavigator *m_navigator = nullptr;
    std::unique_ptr<QSignalSpy> m_clicks;
};

MIRZO_TEST_MAIN(CtrlGridTest)
#include "tst_ctrlgrid.moc"
