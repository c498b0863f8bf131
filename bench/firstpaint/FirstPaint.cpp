// Loaded into a Qt Widgets program (by ProbeLoader.c, which is preloaded), reports the moment its
// first window has been painted and how much memory the process holds then, and ends the process.
//
// The report goes to the file named by MIRZO_BENCH_REPORT: one line "<ns> <kB>", the monotonic
// clock (the same for every process of the machine) when the painting of the first window was
// done, and the resident set size. Only the benchmarks set that variable. With MIRZO_BENCH_SMAPS
// also set, the process's mappings then (/proc/self/smaps) are copied to the file it names, to
// see what the memory is.
#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QWidget>

#include <chrono>
#include <unistd.h>

namespace {
// The monotonic clock, the same for every process of the machine.
qint64 monotonicNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

qint64 residentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    return -1;
}

void report()
{
    const qint64 ns = monotonicNs();
    const qint64 kib = residentKiB();
    if (!qEnvironmentVariableIsEmpty("MIRZO_BENCH_SMAPS")) {
        QFile maps(QStringLiteral("/proc/self/smaps"));
        QFile copy(qEnvironmentVariable("MIRZO_BENCH_SMAPS"));
        if (maps.open(QIODevice::ReadOnly) && copy.open(QIODevice::WriteOnly | QIODevice::Truncate))
            copy.write(maps.readAll());
    }
    QFile out(qEnvironmentVariable("MIRZO_BENCH_REPORT"));
    if (out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        out.write(QByteArray::number(ns) + ' ' + QByteArray::number(kib) + '\n');
    out.close();
    ::_exit(0);
}

// The first paint event of a window starts its painting; once that event is handled, the window
// and its children have been painted and flushed, and the next queued call reports.
class FirstPaint : public QObject
{
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_seen && watched->isWidgetType()
            && static_cast<QWidget *>(watched)->isWindow()) {
            m_seen = true;
            QMetaObject::invokeMethod(qApp, &report, Qt::QueuedConnection);
        }
        return false;
    }

private:
    bool m_seen = false;
};

void install()
{
    if (qEnvironmentVariableIsEmpty("MIRZO_BENCH_REPORT"))
        return;
    qApp->installEventFilter(new FirstPaint);
}
} // namespace

Q_COREAPP_STARTUP_FUNCTION(install)
