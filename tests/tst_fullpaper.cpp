// A paper's full paper in the program's own PDF view: offered only where the image has one,
// opened at the first page holding the words the paper was found by, those words marked, a text
// found, zoomed, printed and saved as a copy through the visitor's dialogs.
#include "TestPdf.h"
#include "TestSupport.h"

#include "browser/FullPaperWindow.h"
#include "browser/PdfPage.h"
#include "browser/UfrmMain.h"
#include "browser/VisitorFiles.h"
#include "browser/pages/AbstractPage.h"
#include "data/UdtmMain.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPdfDocument>
#include <QPrinter>
#include <QTemporaryDir>

using namespace TestSupport;

namespace {

// Looks the window up afresh among the main form's children on every call, so a null result means
// there is none: the tests use it to wait for a closed window's deletion and to show that none was
// left open.
FullPaperWindow *fullPaperWindow()
{
    return frmMain->findChild<FullPaperWindow *>(QStringLiteral("frmArtigo"));
}

// The name must belong to a QLabel: for another kind of widget the cast gives null, which is
// dereferenced here.
QString labelText(QWidget *root, const QString &name)
{
    return qobject_cast<QLabel *>(named(root, name))->text();
}

} // namespace

// The tests share paper 9's file and the dialog answers for the whole run, while the browser
// fixture is opened and closed around each test.
class FullPaperTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Handed over while still empty; printedAndSaved sets the path just before it prints and then
    // reads the result from there.
    QString m_printed;
    // Works both ways: a test sets the answer before clicking, and reads afterwards the name the
    // program suggested.
    TestSupport::SaveDialog m_save;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // Paper 9 ("Manejo de solos degradados no Cerrado") gets a full paper of two pages.
        QVERIFY(TestSupport::writeContents(TestSupport::imageDir() + QStringLiteral("/conteudo/res/trab_9.pdf"),
                                       TestPdf::withPages({QStringLiteral("Introdução: o manejo dos solos."),
                                                           QStringLiteral("No Cerrado, a erosão do cerrado degradado e a recuperação.")})));
        TestSupport::answerFileDialogs(m_save, m_printed);
    }
    void cleanupTestCase()
    {
        TestSupport::restoreFileDialogs();
        QFile::remove(TestSupport::imageDir() + QStringLiteral("/conteudo/res/trab_9.pdf"));
    }
    void init() { QVERIFY(openBrowserFixture()); }
    // An error box no test expected fails the test here. After an earlier failure the boxes are
    // let pass, so that the first failure is the one reported.
    void cleanup()
    {
        const QStringList boxes = closeBrowserFixture();
        QVERIFY2(boxes.isEmpty() || QTest::currentTestFailed(), qPrintable(boxes.join(u'\n')));
    }

    // The demo's full papers, made at build time from the papers' own texts, open in the view
    // with the searched words marked, accented ones too.
    void demoFullPapers()
    {
        // Paper 4's file is only checked for existence; paper 3's is the one opened.
        QVERIFY(QFileInfo::exists(QStringLiteral(PROGRAM_IMAGE_DIR "/conteudo/res/trab_4.pdf")));
        FullPaperWindow window(QStringLiteral(PROGRAM_IMAGE_DIR "/conteudo/res/trab_3.pdf"), QStringLiteral("3"),
                               {QStringLiteral("consórcio")});
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.pdfArtigo()->page(), 0);
        QVERIFY(window.pdfArtigo()->marks().size() >= 2); // "consórcio" twice in the abstract, "Consórcio" in the title
        if (const QString shots = qEnvironmentVariable("MIRZO_SCREENSHOTS"); !shots.isEmpty())
            window.grab().save(QDir(shots).filePath(QStringLiteral("fullpaper-demo-marked.png")));
    }

    void offeredOnlyWithAFullPaper()
    {
        frmMain->openAbstract(QStringLiteral("2"), BrowserPage::AbstractOrigin::PapersList);
        QVERIFY(!named(frmMain, QStringLiteral("btArtigo"))->isVisible());
        frmMain->openAbstract(QStringLiteral("9"), BrowserPage::AbstractOrigin::Agenda);
        QVERIFY(named(frmMain, QStringLiteral("btArtigo"))->isVisible());
    }

    void openedAtTheSearchedWordsMarked()
    {
        Queries::SearchCriteria words;
        words.byWords = true;
        words.words = QStringLiteral("cerrado");
        // openAbstract below is given no words, so this search has to come first for the window to
        // have "cerrado" to look for.
        QCOMPARE(dtmMain->search(words), 1);
        frmMain->openAbstract(QStringLiteral("9"), BrowserPage::AbstractOrigin::PapersList);
        clickNamed(frmMain, QStringLiteral("btArtigo"));
        FullPaperWindow *window = fullPaperWindow();
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        PdfPage *view = window->pdfArtigo();
        // Pages count from 0 in the view and from 1 in the label, so page 1 of two reads "2 / 2".
        QCOMPARE(view->page(), 1); // the first page holding the word
        QCOMPARE(labelText(window, QStringLiteral("lblPagina")), QStringLiteral("2 / 2"));
        QCOMPARE(view->marks().size(), 2); // "Cerrado" and "cerrado", case ignored
        for (const QRectF &mark : view->marks())
            QVERIFY(mark.width() > 10 && mark.top() < 100); // on the line near the top of the page
        if (const QString shots = qEnvironmentVariable("MIRZO_SCREENSHOTS"); !shots.isEmpty())
            window->grab().save(QDir(shots).filePath(QStringLiteral("fullpaper-marked.png")));

        // "manejo" stands only on the first page, while the second is shown: the search has to go
        // past the end and start again.
        qobject_cast<QLineEdit *>(named(window, QStringLiteral("edtBusca")))->setText(QStringLiteral("manejo"));
        clickNamed(window, QStringLiteral("btBuscar"));
        QCOMPARE(view->page(), 0); // found from the page shown on, round to the first
        QCOMPARE(view->marks().size(), 1);
        QVERIFY(!named(window, QStringLiteral("btPaginaAnterior"))->isEnabled());
        clickNamed(window, QStringLiteral("btProximaPagina"));
        QCOMPARE(view->page(), 1);
        // The new search replaced the old marks: this page showed two for "cerrado" and has no
        // "manejo".
        QCOMPARE(view->marks().size(), 0);

        const QSize before = view->size();
        clickNamed(window, QStringLiteral("btMaisZoom"));
        QCOMPARE(labelText(window, QStringLiteral("lblZoom")), QStringLiteral("125%"));
        // One pixel is allowed for rounding: a width of 595 would become 743.75, so 743 and 744
        // both pass.
        QVERIFY(qAbs(view->width() - before.width() * 1.25) <= 1 && qAbs(view->height() - before.height() * 1.25) <= 1);
        clickNamed(window, QStringLiteral("btFecharArtigo"));
        // Deletion may come after the click returns, hence the retries. From here on window and
        // view must not be used.
        QTRY_VERIFY_WITH_TIMEOUT(!fullPaperWindow(), 5000); // deleted once closed
    }

    void printedAndSaved()
    {
        frmMain->openAbstract(QStringLiteral("9"), BrowserPage::AbstractOrigin::Agenda);
        clickNamed(frmMain, QStringLiteral("btArtigo"));
        FullPaperWindow *window = fullPaperWindow();
        QVERIFY(window);
        m_printed = m_dir.filePath(QStringLiteral("printed.pdf"));
        clickNamed(window, QStringLiteral("btImprimirArtigo"));
        QPdfDocument printed;
        QCOMPARE(printed.load(m_printed), QPdfDocument::Error::None);
        // Both pages must be printed, not just the one shown.
        QCOMPARE(printed.pageCount(), 2);

        m_save.answer = m_dir.filePath(QStringLiteral("copy.pdf"));
        clickNamed(window, QStringLiteral("btSalvarArtigo"));
        QCOMPARE(m_save.suggestedName, QStringLiteral("trab_9.pdf"));
        const QByteArray original = TestSupport::contents(TestSupport::imageDir() + QStringLiteral("/conteudo/res/trab_9.pdf"));
        // Without this, two empty results would compare equal and pass for a good copy.
        QVERIFY(!original.isEmpty());
        QCOMPARE(TestSupport::contents(m_save.answer), original);

        m_save.answer.clear(); // cancelled: nothing written
        // The first copy has to go, or the check below would find it and not tell whether the
        // second click wrote anything.
        QFile::remove(m_dir.filePath(QStringLiteral("copy.pdf")));
        clickNamed(window, QStringLiteral("btSalvarArtigo"));
        QVERIFY(!QFileInfo::exists(m_dir.filePath(QStringLiteral("copy.pdf"))));
        window->close();
    }

    void damagedFullPaperIsReported()
    {
        const QString file = TestSupport::imageDir() + QStringLiteral("/conteudo/res/trab_2.pdf");
        // A PDF header with no document behind it: enough for the button to be offered, not for
        // the file to be loaded.
        QVERIFY(TestSupport::writeContents(file, "%PDF-1.4 nothing else"));
        frmMain->openAbstract(QStringLiteral("2"), BrowserPage::AbstractOrigin::PapersList);
        clickNamed(frmMain, QStringLiteral("btArtigo"));
        // Removed before the first check, since a failing check returns at once and would leave
        // paper 2 with a full paper, which offeredOnlyWithAFullPaper expects it not to have.
        QFile::remove(file);
        QVERIFY(!fullPaperWindow());
        // The fixture is closed here to collect the expected box, which cleanup() would take for a
        // failure.
        const QStringList boxes = closeBrowserFixture();
        QCOMPARE(boxes.size(), 1);
        QVERIFY2(boxes.first().contains(QLatin1String("The full paper could not be opened")), qPrintable(boxes.first()));
        // Opened again so that cleanup() has a fixture to close, this time without boxes.
        QVERIFY(openBrowserFixture());
    }
};

MIRZO_TEST_MAIN(FullPaperTest)
#include "tst_fullpaper.moc"
