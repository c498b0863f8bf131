// The start menu: hot buttons over the artwork's entries, their actions, the keyboard, the help panel.
#include "TestSupport.h"

#include "shell/Program.h"
#include "data/ProgramDirectory.h"
#include "browser/UfrmMain.h"
#include "shell/itg.h"
#include "resources/pictures.h"
#include "resources/pixelfile.h"
#include "resources/painting.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPainter>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolButton>

#include <algorithm>

namespace {
// What an entry leads to: the browser window's page, and the site page it shows when there is one.
struct Outcome {
    int page = -1; // -1: the start window closes
    // Bare page name, without folder or extension; sitePath() turns it into the file path. Empty
    // means that no navigation at all is expected.
    QString site;
};

// The keys are the object names of the hot buttons and serve twice: to look up what a click must
// lead to, and as the list of entries that must match the artwork's own list. A name that is not
// in the table yields a default Outcome, whose page of -1 reads as "closes the start window".
const QHash<QString, Outcome> &outcomes()
{
    static const QHash<QString, Outcome> table = {
        {QStringLiteral("SpeedButton1"), {TfrmMain::tbsPrincipal, {}}},
        {QStringLiteral("btcomiss"), {TfrmMain::tgweb, QStringLiteral("index")}},
        {QStringLiteral("btresumo"), {TfrmMain::tgweb, QStringLiteral("comissao")}},
        {QStringLiteral("btApp"), {TfrmMain::tgweb, QStringLiteral("patrocinadores")}},
        {QStringLiteral("btSair"), {-1, {}}},
    };
    return table;
}

// The folder is joined without a separator, so the program directory has to end in a slash. It is
// read at each call and so follows the override in force at that moment.
QString sitePath(const QString &name)
{
    return ProgramDirectory::path() + QStringLiteral("site/") + name + QStringLiteral(".htm");
}

// Hidden windows count too, since topLevelWidgets() lists them as well: a second browser window
// that was created but not shown would still be found.
int browserWindows()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    return int(std::count_if(windows.begin(), windows.end(),
                             [](QWidget *w) { return qobject_cast<TfrmMain *>(w) != nullptr; }));
}

// Takes the rectangle in the window's own coordinates. The conversion gives both sides of a
// comparison the same pixel format, as images of different formats do not compare equal.
QImage regionOf(QWidget &window, const QRect &rect)
{
    return window.grab(rect).toImage().convertToFormat(QImage::Format_RGB32);
}
} // namespace

// Each test starts from a fresh Program with its start window shown and works through frmSplash
// and frmMain. Reported messages and browser navigations are gathered in static recorders that
// outlive a Program, so init() has to empty them.
class StartMenuTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<Program> m_program;

    // The entry's action has been carried out, and nothing else.
    void verifyOutcome(const QString &entry, const QSignalSpy &closed)
    {
        const Outcome expected = outcomes().value(entry);
        // Closing must hide the window, emit closed exactly once and leave the browser window
        // unshown.
        if (expected.page < 0) {
            QVERIFY(!frmSplash->isVisible());
            QCOMPARE(closed.count(), 1);
            QVERIFY(!frmMain->isVisible());
            return;
        }
        QCOMPARE(closed.count(), 0);
        QVERIFY(frmSplash->isVisible());
        QVERIFY(frmMain->isVisible());
        QCOMPARE(frmMain->currentPage(), expected.page);
        // The whole list is compared, so an extra or repeated navigation fails as well. For
        // SpeedButton1, which has no site page, the list must have stayed empty since init().
        QCOMPARE(RecordingBackend::navigations(),
                 expected.site.isEmpty() ? QStringList{} : QStringList{sitePath(expected.site)});
        // The browser's show handler ran: the category list is filled.
        QCOMPARE(TestSupport::named(frmMain, QStringLiteral("cbCategoria"))->property("count").toInt(), 4);
    }

    // The window made active: the first entry has the focus.
    void activate()
    {
        // Activation is asynchronous, hence the wait before the focus is checked. The keyboard
        // tests count their Tab presses from this first entry, so they depend on the focus
        // starting here.
        frmSplash->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(frmSplash));
        QCOMPARE(QApplication::focusWidget(), TestSupport::named(frmSplash, QStringLiteral("SpeedButton1")));
    }

    // The key is delivered straight to the widget given, so the focus is looked up again for each
    // press: a Tab, or opening the help panel, moves it. The window itself is the target when
    // nothing has the focus.
    void pressKey(Qt::Key key)
    {
        QWidget *target = QApplication::focusWidget();
        QTest::keyClick(target ? target : frmSplash, key);
    }

private slots:
    void init()
    {
        RecordingReporter::messages().clear();
        RecordingBackend::navigations().clear();
        // The override has to stand before the Program is made, so that it starts on the test
        // image.
        ProgramDirectory::setOverride(TestSupport::imageDir());
        m_program = std::make_unique<Program>();
        m_program->create();
        frmSplash->show();
    }
    void cleanup()
    {
        // The Program goes while the override still stands, so its teardown sees the same folder
        // as its start. The message check comes last and so covers the teardown too: a message
        // reported anywhere in a test fails that test.
        m_program.reset();
        ProgramDirectory::setOverride({});
        QVERIFY(RecordingReporter::messages().isEmpty());
    }

    // An image made for another congress carries its own start picture and names the windows
    // after it; a picture that is not of the window's size is not taken.
    void imageOwnPicture_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("pixelsAge"); // seconds the pixel file is older than the PNG; none if negative
        QTest::addColumn<bool>("shown");
        QTest::newRow("the image's own picture") << QSize(800, 550) << -1 << true;
        QTest::newRow("a picture of another size") << QSize(640, 480) << -1 << false;
        QTest::newRow("its pixels, written with it") << QSize(800, 550) << 0 << true;
        QTest::newRow("pixels older than the picture") << QSize(800, 550) << 60 << true;
        QTest::newRow("pixels of another size") << QSize(640, 480) << 0 << false;
    }
    // The pixel file beside a PNG stands for it (nothing to decode) unless it is older; here the
    // pixel file is drawn in another colour to tell which one was shown.
    void imageOwnPicture()
    {
        QFETCH(QSize, size);
        QFETCH(int, pixelsAge);
        QFETCH(bool, shown);
        // The Program that init() built on the shared image has to be gone before another one is
        // made for this test's own copy.
        m_program.reset();
        QTemporaryDir dir;
        const QString image = TestSupport::copyImage(dir.path());
        {
            // The inner block ends the life of the settings object, which writes the file to disk
            // before the new Program reads it.
            QSettings ini(image + QStringLiteral("/mirzo2012.ini"), QSettings::IniFormat);
            ini.setValue(QStringLiteral("congress/acronym"), QStringLiteral("SIMPÓSIO 2013"));
        }
        const QColor blue(0x2E, 0x6D, 0xB4);
        const QColor green(0x2E, 0xB4, 0x6D);
        QImage own(size, QImage::Format_RGB32);
        own.fill(blue);
        const QString png = image + QStringLiteral("/figuras/menu.png");
        const QString pixels = pixelfile::nameFor(png);
        QVERIFY(QDir().mkpath(image + QStringLiteral("/figuras")));
        QFile::remove(pixels); // the one the image maker drew
        QVERIFY(own.save(png));
        if (pixelsAge >= 0) {
            QImage drawn(size, QImage::Format_RGB32);
            drawn.fill(green);
            QVERIFY(pixelfile::write(drawn, pixels));
            QFile file(pixels);
            QVERIFY(file.open(QIODevice::ReadWrite));
            // The age is counted from the PNG's stored time, not from now: 0 gives both files the
            // same time, which still counts as fresh, and 60 puts the pixel file a minute behind.
            // The time is set after the pixels are written, since writing would renew it.
            QVERIFY(file.setFileTime(QFileInfo(png).lastModified().addSecs(-pixelsAge), QFileDevice::FileModificationTime));
        }
        ProgramDirectory::setOverride(image + QLatin1Char('/'));
        m_program = std::make_unique<Program>();
        m_program->create();
        frmSplash->show();
        // The title follows the image's settings in every row, even where its picture is refused.
        QCOMPARE(frmSplash->windowTitle(), QStringLiteral("SIMPÓSIO 2013"));
        const QImage picture = frmSplash->findChild<QLabel *>(QStringLiteral("Image1"))->pixmap().toImage();
        // Holds for refused pictures as well: with a 640 by 480 file the label must still carry a
        // picture of full size.
        QCOMPARE(picture.size(), QSize(800, 550));
        // Only an age of 0 makes the green pixel file win; at -1 there is none and at 60 it is too
        // old, so the blue PNG is expected. In the rows with a wrong size the sampled pixel must
        // differ from that colour.
        const QColor expected = pixelsAge == 0 ? green : blue;
        QCOMPARE(QColor(picture.pixel(200, 200)) == expected, shown);
    }

    void hotButtons_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QString>("entry");
        QTest::newRow("papers") << "SpeedButton1" << QRect(414, 46, 352, 48)
                                << "Trabalhos científicos / Scientific papers";
        QTest::newRow("message") << "btcomiss" << QRect(454, 102, 271, 38) << "Mensagem / Message";
        QTest::newRow("committee") << "btresumo" << QRect(454, 148, 271, 38) << "Comissão / Committee";
        QTest::newRow("sponsors") << "btApp" << QRect(454, 194, 271, 38)
                                  << "Apoio e Patrocínio / Support and Sponsorship";
        QTest::newRow("close") << "btSair" << QRect(701, 3, 98, 20) << "Fechar / Close";
    }
    void hotButtons()
    {
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        QFETCH(QString, entry);
        auto *button = qobject_cast<QToolButton *>(TestSupport::named(frmSplash, name));
        QVERIFY(button);
        QCOMPARE(button->geometry(), geometry);
        QCOMPARE(button->accessibleName(), entry);
        // The artwork supplies the visible label, so the button carries no text or icon and is
        // flat. The accessible name checked above is then the only wording the button itself
        // offers.
        QVERIFY(button->text().isEmpty());
        QVERIFY(button->icon().isNull());
        QVERIFY(button->autoRaise());
        QCOMPARE(button->cursor().shape(), Qt::PointingHandCursor);
        // Without this, a browser window already open before the click would satisfy the
        // visibility check in verifyOutcome().
        QVERIFY(!frmMain->isVisible());

        QSignalSpy closed(frmSplash, &TfrmSplash::closed);
        TestSupport::clickNamed(frmSplash, name);
        verifyOutcome(name, closed);
    }

    // The artwork draws each entry at the rectangle its hot button has in the form.
    void formAndArtworkAgree()
    {
        QStringList buttons;
        for (const pictures::MenuEntry &entry : pictures::startMenuEntries()) {
            const QString name = QString::fromLatin1(entry.button);
            buttons << name;
            QCOMPARE(TestSupport::named(frmSplash, name)->geometry(), entry.rect);
        }
        buttons.sort();
        // The keys of a hash come in no fixed order, so both lists are sorted before they are
        // compared. An entry missing on either side, or listed twice in the artwork, fails the
        // test.
        QStringList hotButtons = outcomes().keys();
        hotButtons.sort();
        QCOMPARE(buttons, hotButtons);
    }

    void hotButtonsAreInvisibleOverTheArtwork()
    {
        const QImage artwork = QImage(QStringLiteral(":/pictures/menu.png")).convertToFormat(QImage::Format_RGB32);
        QCOMPARE(artwork.size(), QSize(800, 550));
        QCOMPARE(frmSplash->size(), QSize(799, 549));
        for (const QString &name : outcomes().keys()) {
            // The comparison is exact, so any frame or shading a button draws would fail it. For
            // SpeedButton1, at y 46 and 48 high, the window's rows 46 to 93 are held against rows
            // 47 to 94 of the artwork.
            const QRect rect = TestSupport::named(frmSplash, name)->geometry();
            // The picture lies one row higher than it is drawn.
            QVERIFY2(regionOf(*frmSplash, rect) == artwork.copy(rect.translated(0, 1)), qPrintable(name));
        }
    }

    void siteEntryTwiceLeavesOneBrowserWindow()
    {
        TestSupport::clickNamed(frmSplash, QStringLiteral("btresumo"));
        TestSupport::clickNamed(frmSplash, QStringLiteral("btresumo"));
        QCOMPARE(browserWindows(), 1);
        QVERIFY(frmMain->isVisible());
        QCOMPARE(frmMain->currentPage(), int(TfrmMain::tgweb));
        const QString page = sitePath(QStringLiteral("comissao"));
        // The second click must navigate again, not merely raise the window, hence the same page
        // twice.
        QCOMPARE(RecordingBackend::navigations(), (QStringList{page, page}));
    }

    // The browser window is reused, so the papers entry has to select its page each time and
    // cannot count on the one a new window would show.
    void papersEntryAfterASitePageShowsTheMenuPage()
    {
        TestSupport::clickNamed(frmSplash, QStringLiteral("btApp"));
        QCOMPARE(frmMain->currentPage(), int(TfrmMain::tgweb));
        TestSupport::clickNamed(frmSplash, QStringLiteral("SpeedButton1"));
        QVERIFY(frmMain->isVisible());
        QCOMPARE(frmMain->currentPage(), int(TfrmMain::tbsPrincipal));
        QCOMPARE(browserWindows(), 1);
    }

    void helpPanelOpensAndClosesRepeatedly()
    {
        QWidget *panel = TestSupport::named(frmSplash, QStringLiteral("pnAviso"));
        QCOMPARE(panel->geometry(), QRect(185, 118, 425, 265));
        QVERIFY(!panel->isVisible());
        // Repeated rounds catch state left behind by one opening and closing that would spoil the
        // next.
        for (int round = 0; round < 3; ++round) {
            TestSupport::clickNamed(frmSplash, QStringLiteral("Label1"));
            QVERIFY(panel->isVisible());
            TestSupport::clickNamed(frmSplash, QStringLiteral("Label4"));
            QVERIFY(!panel->isVisible());
        }
        QVERIFY(!frmMain->isVisible());
    }

    void keyboard_data()
    {
        // Number of Tab presses from the first entry, so the rows also pin the tab order of the
        // five entries, 0 to 4.
        QTest::addColumn<int>("tabs");
        QTest::addColumn<QString>("name");
        QTest::addColumn<Qt::Key>("key");
        QTest::newRow("papers, Space") << 0 << "SpeedButton1" << Qt::Key_Space;
        QTest::newRow("message, Return") << 1 << "btcomiss" << Qt::Key_Return;
        QTest::newRow("committee, keypad Enter") << 2 << "btresumo" << Qt::Key_Enter;
        QTest::newRow("sponsors, Space") << 3 << "btApp" << Qt::Key_Space;
        QTest::newRow("close, Return") << 4 << "btSair" << Qt::Key_Return;
    }
    void keyboard()
    {
        QFETCH(int, tabs);
        QFETCH(QString, name);
        QFETCH(Qt::Key, key);
        activate();
        for (int i = 0; i < tabs; ++i)
            pressKey(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), TestSupport::named(frmSplash, name));

        // The spy has to exist before the key is pressed, or the closing would go unseen.
        QSignalSpy closed(frmSplash, &TfrmSplash::closed);
        pressKey(key);
        verifyOutcome(name, closed);
    }

    // The link's line is shown as drawn at build time, in the label's text colour: the same as
    // its text laid out in that font, with no font set up for it.
    void linkShowsItsText_data()
    {
        QTest::addColumn<QColor>("ink");
        QTest::newRow("in the drawing's black") << QColor(Qt::black);
        QTest::newRow("in another text colour") << QColor(0xC0, 0x20, 0x20);
    }
    void linkShowsItsText()
    {
        QFETCH(QColor, ink);
        auto *link = qobject_cast<QLabel *>(TestSupport::named(frmSplash, QStringLiteral("Label1")));
        QVERIFY(link);
        QCOMPARE(link->text(), QString::fromUtf8(pictures::startLinkText));
        QCOMPARE(link->geometry(), QRect(212, 538, 442, 13));
        QPalette palette = link->palette();
        palette.setColor(QPalette::WindowText, ink);
        link->setPalette(palette);
        QVERIFY(QTest::qWaitForWindowExposed(frmSplash));
        // The label reaches below the window: its 13 rows start at 538 and the window ends at row
        // 548, so only 11 of them can be compared.
        const QRect shown = link->geometry() & frmSplash->rect();
        QImage expected(shown.size(), QImage::Format_RGB32);
        expected.fill(link->palette().color(QPalette::Window));
        QPainter painter(&expected);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.setFont(art::font(11));
        painter.setPen(ink);
        // Laid out in the label's full 13 rows, not the 11 visible ones; centred in the shorter
        // height, the line would sit about a pixel too high.
        painter.drawText(QRect(QPoint(0, 0), link->size()), Qt::AlignLeft | Qt::AlignVCenter, link->text());
        painter.end();
        const QImage picture = regionOf(*frmSplash, shown);
        int differing = 0;
        int inked = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) {
                const QColor a = picture.pixelColor(x, y);
                const QColor b = expected.pixelColor(x, y);
                // The three channel differences are summed before the comparison, leaving room for
                // small differences in smoothing. A pixel off by 32 in each channel sums to 96 and
                // still passes; 33 in each gives 99 and counts.
                differing += std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) > 96;
                // Ink is counted in the expected drawing, so a label that shows nothing cannot
                // lower the count. A pixel counts when it is more than 64 grey levels darker than
                // the background: the red ink has a grey value of 87, so the background must be
                // above 151 for it to register.
                inked += qGray(b.rgb()) < qGray(link->palette().color(QPalette::Window).rgb()) - 64;
            }
        // Guards the reference itself: a text that came out blank or nearly so would make the
        // comparison worthless.
        QVERIFY2(inked > 400, qPrintable(QString::number(inked)));
        // Fewer than one differing pixel for every twenty inked ones, by integer division: with
        // 1000 inked pixels, 49 may differ and 50 fail.
        QVERIFY2(differing < inked / 20, qPrintable(QStringLiteral("%1 of %2").arg(differing).arg(inked)));
    }

    void keyboardOpensAndClosesTheHelpPanel_data()
    {
        QTest::addColumn<Qt::Key>("key");
        QTest::newRow("Space") << Qt::Key_Space;
        QTest::newRow("Return") << Qt::Key_Return;
    }
    void keyboardOpensAndClosesTheHelpPanel()
    {
        QFETCH(Qt::Key, key);
        activate();
        QWidget *link = TestSupport::named(frmSplash, QStringLiteral("Label1"));
        // Five presses pass the remaining entries and land on the help link, which follows the
        // close button in the tab order.
        for (int i = 0; i < 5; ++i)
            pressKey(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), link);
        pressKey(key);
        QVERIFY(TestSupport::named(frmSplash, QStringLiteral("pnAviso"))->isVisible());
        QCOMPARE(QApplication::focusWidget(), TestSupport::named(frmSplash, QStringLiteral("Label4")));
        // Opening moved the focus into the panel, so this press reaches Label4 and closes it. The
        // focus must then return to the link, so that the keyboard user continues from the same
        // place.
        pressKey(key);
        QVERIFY(!TestSupport::named(frmSplash, QStringLiteral("pnAviso"))->isVisible());
        QCOMPARE(QApplication::focusWidget(), link);
    }

    void focusedEntryIsMarked()
    {
        // Activation puts the focus on SpeedButton1, so the first picture of btcomiss is taken
        // without it. Both pictures come from the same active window, and the focus is what
        // changes between them.
        activate();
        QWidget *button = TestSupport::named(frmSplash, QStringLiteral("btcomiss"));
        const QImage unfocused = regionOf(*frmSplash, button->geometry());
        button->setFocus(Qt::TabFocusReason);
        QVERIFY(button->hasFocus());
        QVERIFY(regionOf(*frmSplash, button->geometry()) != unfocused);
    }
};

MIRZO_TEST_MAIN(StartMenuTest)
#include "tst_startmenu.moc"
