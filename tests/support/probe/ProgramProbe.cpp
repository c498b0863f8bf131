// Loaded into the real, unchanged program with LD_PRELOAD by the tests that run its executable.
// The program reads no command line and no environment of its own; this library does, and only
// under the tests:
// - every message box the program shows is written to stderr ("probe: box <text>") and closed
//   with OK, so that a modal box never hangs a run (with MIRZO_PROBE_KEEP_BOXES=1 it is left
//   open: the test then ends the program itself);
// - MIRZO_PROBE_SCRIPT, one step a line, is played once the start window is up and no box is
//   open:
//     click <window>/<name>      click the widget in its middle
//     type <window>/<name> <text> type the text into it
//     print <window>/<name>      write its text: "probe: text <name>=<text>"
//     load <window>/<name>       wait until that web view has loaded: "probe: load <name> ok=<0|1> <url>"
//     engine                     whether the web engine is in the process: "probe: text webengine=<0|1>"
//     close <window>             close the window
//     grab <window> <file.png>   save a picture of the window (for looking at it by eye)
//     screen <window> <file.png> save what the display server shows of the window, after a
//                                second for the web engine to draw (X11; elsewhere as grab)
//     signal <file>              create the file (to tell another process this one got here)
//     await <file>               wait until the file exists (what another process signals),
//                                at most a minute
//   <window> is the objectName of a top-level window. A step that cannot be done is written as
//   "probe: error <step>" and the start window is closed.
#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <cstdio>

namespace {
const char *const startWindow = "frmSplash";

void report(const QString &line)
{
    QString text = line;
    text.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    std::fprintf(stderr, "probe: %s\n", text.toUtf8().constData());
    std::fflush(stderr);
}

QWidget *topLevel(const QString &name)
{
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (widget->objectName() == name)
            return widget;
    return nullptr;
}

QObject *target(const QString &path)
{
    const QString window = path.section(QLatin1Char('/'), 0, 0);
    const QString name = path.section(QLatin1Char('/'), 1);
    QWidget *root = topLevel(window);
    if (!root || name.isEmpty())
        return root;
    return root->findChild<QObject *>(name);
}

bool webEngineLoaded()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libQt6WebEngineCore");
}

class Probe : public QObject
{
    Q_OBJECT
public:
    Probe(QStringList steps, bool keepBoxes)
        : QObject(qApp)
        , m_steps(std::move(steps))
        , m_keepBoxes(keepBoxes)
    {
        qApp->installEventFilter(this);
        schedule();
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show)
            if (auto *box = qobject_cast<QMessageBox *>(watched)) {
                if (m_keepBoxes)
                    report(QStringLiteral("box ") + box->text());
                else
                    closeBox(box);
            }
        return false;
    }

private:
    static void closeBox(QMessageBox *box)
    {
        report(QStringLiteral("box ") + box->text());
        QPointer<QMessageBox> guard(box);
        QTimer::singleShot(0, box, [guard] {
            if (guard)
                guard->done(QMessageBox::Ok);
        });
    }

    void schedule() { QTimer::singleShot(20, this, [this] { step(); }); }

    bool ready() const
    {
        const QWidget *start = topLevel(QString::fromLatin1(startWindow));
        return start && start->isVisible() && !QApplication::activeModalWidget() && m_waitingFor.isEmpty()
               && m_awaited.isEmpty();
    }

    void step()
    {
        if (m_steps.isEmpty())
            return;
        if (!m_awaited.isEmpty()) {
            if (QFile::exists(m_awaited)) {
                m_awaited.clear();
            } else if (m_awaitLimit.hasExpired()) {
                fail(QStringLiteral("await ") + m_awaited);
                return;
            }
        }
        if (!ready()) {
            schedule();
            return;
        }
        const QString line = m_steps.takeFirst();
        if (!run(line.section(QLatin1Char(' '), 0, 0), line.section(QLatin1Char(' '), 1, 1),
                 line.section(QLatin1Char(' '), 2))) {
            fail(line);
            return;
        }
        schedule();
    }

    void fail(const QString &line)
    {
        report(QStringLiteral("error ") + line);
        m_steps.clear();
        if (QWidget *start = topLevel(QString::fromLatin1(startWindow)))
            start->close();
    }

    bool run(const QString &command, const QString &path, const QString &argument)
    {
        if (command == QLatin1String("signal")) {
            QFile file(path);
            return file.open(QIODevice::WriteOnly);
        }
        if (command == QLatin1String("await")) {
            m_awaited = path;
            m_awaitLimit.setRemainingTime(awaitLimitMs);
            return true;
        }
        QObject *object = target(path);
        auto *widget = qobject_cast<QWidget *>(object);
        if (command == QLatin1String("load"))
            return waitForLoad(path, object);
        if (command == QLatin1String("engine")) {
            report(QStringLiteral("text webengine=%1").arg(webEngineLoaded() ? 1 : 0));
            return true;
        }
        if (!widget)
            return false;
        if (command == QLatin1String("click")) {
            QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
            watchViews();
        } else if (command == QLatin1String("type")) {
            QTest::keyClicks(widget, argument);
        } else if (command == QLatin1String("print")) {
            report(QStringLiteral("text %1=%2").arg(widget->objectName(), widget->property("text").toString()));
        } else if (command == QLatin1String("close")) {
            widget->close();
        } else if (command == QLatin1String("grab")) {
            return widget->window()->grab().save(argument, "PNG");
        } else if (command == QLatin1String("screen")) {
            QTest::qWait(1000);
            QWidget *window = widget->window();
            QScreen *screen = window->screen();
            const QPixmap shown = QGuiApplication::platformName() == QLatin1String("xcb") && screen
                                      ? screen->grabWindow(window->winId())
                                      : window->grab();
            return shown.save(argument, "PNG");
        } else {
            return false;
        }
        return true;
    }

    // A web view is created by the click that first navigates it; its load ends later, in the
    // event loop, so connecting right after the click catches it.
    void watchViews()
    {
        for (QWidget *window : QApplication::topLevelWidgets())
            for (QWidget *view : window->findChildren<QWidget *>())
                if (view->inherits("QWebEngineView") && !view->property("probeWatched").toBool()) {
                    view->setProperty("probeWatched", true);
                    connect(view, SIGNAL(loadFinished(bool)), this, SLOT(viewLoaded(bool)));
                }
    }

private slots:
    void viewLoaded(bool ok)
    {
        auto *view = qobject_cast<QWidget *>(sender());
        const QString name = view->objectName();
        m_loads.insert(name, QStringLiteral("load %1 ok=%2 %3")
                                 .arg(name)
                                 .arg(ok ? 1 : 0)
                                 .arg(view->property("url").toUrl().toString()));
        if (m_waitingFor == name) {
            m_waitingFor.clear();
            report(m_loads.take(name));
        }
    }

private:
    bool waitForLoad(const QString &path, QObject *view)
    {
        if (!view || !view->property("probeWatched").toBool())
            return false;
        const QString name = path.section(QLatin1Char('/'), -1);
        if (m_loads.contains(name))
            report(m_loads.take(name));
        else
            m_waitingFor = name;
        return true;
    }

    static constexpr int awaitLimitMs = 60000;

    QStringList m_steps;
    bool m_keepBoxes;
    QString m_waitingFor;
    QString m_awaited;
    QDeadlineTimer m_awaitLimit;
    QHash<QString, QString> m_loads;
};

void startProbe()
{
    // Only the program itself: the processes it starts (the web engine's) go without the probe.
    const QString script = qEnvironmentVariable("MIRZO_PROBE_SCRIPT");
    qunsetenv("LD_PRELOAD");
    const bool keepBoxes = qEnvironmentVariable("MIRZO_PROBE_KEEP_BOXES") == QLatin1String("1");
    qunsetenv("MIRZO_PROBE_SCRIPT");
    qunsetenv("MIRZO_PROBE_KEEP_BOXES");
    if (qobject_cast<QApplication *>(QCoreApplication::instance()))
        new Probe(script.split(QLatin1Char('\n'), Qt::SkipEmptyParts), keepBoxes);
}
} // namespace

Q_COREAPP_STARTUP_FUNCTION(startProbe)

#include "ProgramProbe.moc"
