#pragma once

#include "DataSupport.h"

#include "browser/ContentViewer.h"
#include "shell/Application.h"
#include "shell/ErrorReporter.h"

#include <QStringList>
#include <QTest>

#include <functional>

// Collects what the default error handler would have shown.
class RecordingReporter : public ErrorReporter
{
public:
    void report(const QString &title, const QString &message) override;

    static QStringList &messages();
    static QString lastTitle();
};

// Records what a viewer was asked to show instead of starting the web engine.
class RecordingBackend : public ContentBackend
{
public:
    explicit RecordingBackend(QWidget *parent);
    void navigate(const QString &path) override;
    void showHtml(const QString &html, const QString &basePath) override;
    QWidget *widget() override { return m_widget; }

    static QStringList &navigations();
    static QStringList &shownHtml(); // pages given as text, since the last navigation to a file

private:
    QWidget *m_widget;
};

// What the tests of the widgets need beyond the data layer: the browser window over the fixture,
// errors recorded instead of shown, clicks on named controls.
namespace TestSupport {

// Creates the browser window (and the data module first when there is none); destroys both.
void createBrowser();
void destroyAll();

// The browser tests' common set-up: no box recorded yet, a fresh window shown; false when the
// window was not exposed. The closing destroys both and returns the boxes recorded meanwhile.
bool openBrowserFixture();
QStringList closeBrowserFixture();

// The agenda page's heading: day and time, session, room.
QStringList agendaHeading();

// Runs `action` the way a guarded handler runs: an error it raises ends it and goes to the
// application's default handler (recorded by RecordingReporter).
void act(const std::function<void()> &action);

// Clicks the named child of `root` (a button, label or any widget) in its middle.
void clickNamed(QWidget *root, const QString &name);
QWidget *named(QWidget *root, const QString &name);

// Runs test functions of this test executable again in a child whose home directory is empty,
// with nothing pointing elsewhere (XDG_*_HOME unset); reports what it left there.
struct HomeRun
{
    bool passed = false;
    QString output;      // the child's test log
    QStringList written; // every path below the home directory afterwards
};
HomeRun runWithEmptyHome(const QStringList &functions);

// A save dialog of VisitorFiles as the test answers it, and what it was asked.
struct SaveDialog {
    QString caption;
    QString suggestedName;
    QString answer; // the path returned; empty: cancelled
    int asked = 0;
};
// Until restoreFileDialogs(): save dialogs answer `save` and are recorded there; print dialogs
// print as PDF into the file `printed` names, or are cancelled while it is empty.
void answerFileDialogs(SaveDialog &save, const QString &printed);
void restoreFileDialogs();

} // namespace TestSupport

// A QtTest main over the program's application object, with errors recorded instead of shown.
#define MIRZO_TEST_MAIN(TestObject)                                                                                    \
    int main(int argc, char *argv[])                                                                                   \
    {                                                                                                                  \
        prepareProcessEnvironment();                                                                                   \
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);                                                    \
        Application app(argc, argv);                                                                                   \
        app.setReporter(std::make_unique<RecordingReporter>());                                                        \
        ContentViewer::setBackendFactory([](QWidget *parent) -> std::unique_ptr<ContentBackend> {                      \
            return std::make_unique<RecordingBackend>(parent);                                                         \
        });                                                                                                            \
        TestObject test;                                                                                               \
        QTEST_SET_MAIN_SOURCE_PATH                                                                                     \
        return QTest::qExec(&test, argc, argv);                                                                        \
    }
