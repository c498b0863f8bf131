#pragma once

#include "Application.h"
#include "ContentViewer.h"
#include "ErrorReporter.h"

#include <QStringList>
#include <QTest>

#include <functional>

class DataSet;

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

namespace TestSupport {

// The image built for the tests: the fixture database, the settings file and the content pages.
// Each test process has a copy of its own (the embedded engine lets one process at a time have a
// database file open).
QString imageDir();
// The program's own image (build/cd).
QString programImageDir();
QString executable();

// Copies the test image (or another directory) into `target`; returns the target's path.
QString copyImage(const QString &target, const QString &from = imageDir());

// Writes the settings file of an image in `dir`.
void writeSettings(const QString &dir, const QString &database, const QString &user, const QString &password);

// Creates the data module (and the browser window when asked) over the test image, attached.
void createDataModule();
void createBrowser();
void destroyAll();

// The data module's rows of a data set, each field by name joined with '|'.
QStringList rows(DataSet &dataSet, const QStringList &fields);

// Runs a query on the fixture with isql-fb and returns its output lines (for reference rows).
QStringList isql(const QString &database, const QString &sql);

// Runs `action` the way the event loop runs a handler: an error it raises ends it and goes to
// the application's default handler (recorded by RecordingReporter).
void act(const std::function<void()> &action);

// Clicks the named child of `root` (a button, label or any widget) in its middle.
void clickNamed(QWidget *root, const QString &name);
QWidget *named(QWidget *root, const QString &name);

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
