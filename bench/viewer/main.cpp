// How long an abstract takes to show: the time from navigate() to the end of the load, for the
// first abstract of a run in the program's viewer and in a bare web view (each in a fresh
// process, so both pay the engine's start-up), and for a later abstract in the program's viewer.
//
//   bench_viewer [runs]     (headless: QT_QPA_PLATFORM=offscreen bench_viewer)
//
// The two kinds of process alternate, `runs` of each (5 by default).
#include "browser/ContentViewer.h"
#include "data/ProgramDirectory.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebEngineView>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <unistd.h>
#include <vector>

namespace {
const QString oursMode = QStringLiteral("--ours");
const QString bareMode = QStringLiteral("--bare");
constexpr int loadTimeoutMs = 60000;

QString abstractPath(int paper)
{
    return QStringLiteral(IMAGE_DIR "/conteudo/res/trab_%1.htm").arg(paper);
}

double elapsedMs(const QElapsedTimer &timer)
{
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

// Waits for one emission of `signal`; false when it did not come or reported a failed load.
template <typename Sender, typename Signal>
bool waitForLoad(Sender *sender, Signal signal)
{
    QEventLoop loop;
    bool ok = false;
    QObject::connect(sender, signal, &loop, [&](bool loaded) {
        ok = loaded;
        loop.quit();
    });
    QTimer::singleShot(loadTimeoutMs, &loop, &QEventLoop::quit);
    loop.exec();
    return ok;
}

struct Window
{
    QWidget widget;
    QVBoxLayout *layout = new QVBoxLayout(&widget);

    Window()
    {
        layout->setContentsMargins(0, 0, 0, 0);
        widget.resize(980, 521);
        widget.show();
        QCoreApplication::processEvents();
    }
};

// Prints "<first ms> <later ms>".
int runOurs()
{
    // The viewer shows the pages of its program's image alone: the bench's program is the image's.
    ProgramDirectory::setOverride(QStringLiteral(IMAGE_DIR));
    Window window;
    auto *viewer = new ContentViewer(&window.widget);
    window.layout->addWidget(viewer);
    QElapsedTimer timer;
    timer.start();
    viewer->navigate(abstractPath(1));
    if (!waitForLoad(viewer, &ContentViewer::loadFinished))
        return 1;
    const double first = elapsedMs(timer);
    timer.restart();
    viewer->navigate(abstractPath(2));
    if (!waitForLoad(viewer, &ContentViewer::loadFinished))
        return 1;
    std::printf("%.3f %.3f\n", first, elapsedMs(timer));
    return 0;
}

// Prints "<first ms>".
int runBare()
{
    Window window;
    QElapsedTimer timer;
    timer.start();
    auto *view = new QWebEngineView(&window.widget);
    window.layout->addWidget(view);
    view->setUrl(QUrl::fromLocalFile(abstractPath(1)));
    if (!waitForLoad(view, &QWebEngineView::loadFinished))
        return 1;
    std::printf("%.3f\n", elapsedMs(timer));
    return 0;
}

std::optional<std::vector<double>> runChild(const QString &program, const QString &mode)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(program, {mode});
    if (!child.waitForFinished(2 * loadTimeoutMs + 10000) || child.exitCode() != 0)
        return std::nullopt;
    std::vector<double> values;
    for (const QString &word : QString::fromLatin1(child.readAllStandardOutput()).split(QLatin1Char(' ')))
        values.push_back(word.trimmed().toDouble());
    return values;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

int runAll(const QString &program, int runs)
{
    std::vector<double> oursFirst, oursLater, bareFirst;
    for (int run = 0; run < runs; ++run) {
        // Alternate which kind goes first, so neither always meets a warmer disk cache.
        const QStringList order = run % 2 ? QStringList{bareMode, oursMode} : QStringList{oursMode, bareMode};
        for (const QString &mode : order) {
            const auto values = runChild(program, mode);
            if (!values) {
                std::fprintf(stderr, "run %d %s failed\n", run + 1, qPrintable(mode));
                return 1;
            }
            if (mode == oursMode) {
                oursFirst.push_back(values->at(0));
                oursLater.push_back(values->at(1));
            } else {
                bareFirst.push_back(values->at(0));
            }
        }
    }
    const double ours = median(oursFirst);
    const double floor = median(bareFirst);
    std::printf("abstract load, navigate() to loadFinished, median of %d fresh processes each\n", runs);
    std::printf("%-28s %12s %12s %8s %10s\n", "", "ours ms", "floor ms", "ratio", "target");
    std::printf("%-28s %12.1f %12.1f %8.2f %10s\n", "first abstract (start-up)", ours, floor, ours / floor,
                "<= 1.5x");
    std::printf("%-28s %12.1f %12s %8s %10s\n", "later abstract", median(oursLater), "-", "-", "< 100 ms");
    return 0;
}
} // namespace

int main(int argc, char *argv[])
{
    if (geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (mode == oursMode || mode == bareMode) {
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
        QApplication app(argc, argv);
        return mode == oursMode ? runOurs() : runBare();
    }
    QCoreApplication app(argc, argv);
    const int runs = mode.isEmpty() ? 5 : std::max(1, mode.toInt());
    return runAll(QCoreApplication::applicationFilePath(), runs);
}
