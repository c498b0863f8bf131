/*
 * Gives the widget tests their shared window, recorders and scripted surroundings. The recorders
 * write to static lists that outlive every window, so openBrowserFixture() empties the messages
 * before it builds the global frmMain, and closeBrowserFixture() copies them before tearing it
 * down. Other helpers find and click controls by name, rerun the test executable with an empty
 * home, and answer file dialogs in the visitor's place.
 */
#include "TestSupport.h"

#include "browser/UfrmMain.h"
#include "browser/VisitorFiles.h"
#include "data/UdtmMain.h"
#include "shell/unAviso.h"
#include "data/Guarded.h"

#include <QDirIterator>
#include <QLabel>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextEdit>

namespace {
// Each report replaces the title, and openBrowserFixture() does not clear it, so it can stem from
// an earlier test.
QString &lastReportTitle()
{
    static QString title;
    return title;
}
} // namespace

void RecordingReporter::report(const QString &title, const QString &message)
{
    lastReportTitle() = title;
    messages().append(message);
}

QString RecordingReporter::lastTitle()
{
    return lastReportTitle();
}

QStringList &RecordingReporter::messages()
{
    static QStringList list;
    return list;
}

// The widget belongs to its Qt parent, which deletes it; the backend only keeps a pointer.
RecordingBackend::RecordingBackend(QWidget *parent)
    : m_widget(new QWidget(parent))
{
    m_widget->setObjectName(QStringLiteral("recordingView"));
}

void RecordingBackend::navigate(const QString &path)
{
    navigations().append(path);
    shownHtml().clear();
}

void RecordingBackend::showHtml(const QString &html, const QString &basePath)
{
    Q_UNUSED(basePath)
    shownHtml().append(html);
}

QStringList &RecordingBackend::shownHtml()
{
    static QStringList list;
    return list;
}

QStringList &RecordingBackend::navigations()
{
    static QStringList list;
    return list;
}

namespace TestSupport {

// Call destroyAll() before a second call: frmMain is overwritten, not deleted. A data module
// already there is used again.
void createBrowser()
{
    if (!dtmMain)
        createDataModule();
    frmMain = new TfrmMain;
}

void destroyAll()
{
    // The window goes before the data module whose data it shows. Clearing the pointer makes a
    // repeated delete harmless.
    delete frmMain;
    frmMain = nullptr;
    destroyDataModule();
}

bool openBrowserFixture()
{
    RecordingReporter::messages().clear();
    createBrowser();
    frmMain->show();
    return QTest::qWaitForWindowExposed(frmMain);
}

QStringList closeBrowserFixture()
{
    // Copied before the teardown, so a message reported while the window is being destroyed is not
    // included.
    const QStringList boxes = RecordingReporter::messages();
    destroyAll();
    return boxes;
}

QStringList agendaHeading()
{
    const auto label = [](const char *name) {
        return qobject_cast<QLabel *>(named(frmMain, QString::fromLatin1(name)))->text();
    };
    return {label("lblTitAgenda1"), label("lblTitAgenda2"),
            qobject_cast<QTextEdit *>(named(frmMain, QStringLiteral("lblTitAgenda3")))->toPlainText()};
}

void act(const std::function<void()> &action)
{
    Guarded::run(action);
}

// The root is compared first because findChild() looks only at descendants. An unknown name gives
// a warning and null, on which clickNamed() clicks nothing.
QWidget *named(QWidget *root, const QString &name)
{
    if (root->objectName() == name)
        return root;
    if (auto *browser = qobject_cast<TfrmMain *>(root))
        browser->buildPages(); // a page is built when first shown
    if (auto *warning = qobject_cast<TfrmAviso *>(root))
        warning->build(); // built when first shown
    auto *widget = root->findChild<QWidget *>(name);
    if (!widget)
        qWarning("no widget named %s", qPrintable(name));
    return widget;
}

void clickNamed(QWidget *root, const QString &name)
{
    QWidget *widget = named(root, name);
    if (widget)
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

HomeRun runWithEmptyHome(const QStringList &functions)
{
    HomeRun run;
    QTemporaryDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home.path());
    // These variables take precedence over HOME; one left set would send files outside the folder
    // listed below.
    for (const char *name : {"XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"})
        environment.remove(QString::fromLatin1(name));
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), functions);
    // A child still running after four minutes counts as failed, whatever it has printed.
    run.passed = child.waitForFinished(240000) && child.exitCode() == 0;
    run.output = QString::fromLocal8Bit(child.readAllStandardOutput());
    // Hidden and System bring in dot folders and broken links too. The listing has to happen here,
    // as the folder is deleted on return and the paths are then only names.
    QDirIterator it(home.path(), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        run.written.append(it.next());
    return run;
}

// Both arguments are held by reference: they must live until restoreFileDialogs(), so do not pass
// a temporary. A test may change save.answer or printed between dialogs, and the next one uses the
// new value.
void answerFileDialogs(SaveDialog &save, const QString &printed)
{
    VisitorFiles::setSaveChooser([&save](QWidget *, const QString &caption, const QString &name, const QString &) {
        ++save.asked;
        save.caption = caption;
        save.suggestedName = name;
        return save.answer;
    });
    VisitorFiles::setPrintChooser([&printed](QWidget *, QPrinter &printer) {
        if (printed.isEmpty())
            return false;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(printed);
        return true;
    });
}

void restoreFileDialogs()
{
    VisitorFiles::setSaveChooser({});
    VisitorFiles::setPrintChooser({});
}

} // namespace TestSupport
