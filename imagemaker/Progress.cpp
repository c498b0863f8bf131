/*
 * Draws one stage's bar at a time on one terminal line: start() closes the stage before it,
 * update() redraws at a limited rate, finish() shows the bar full and ends the line. An empty
 * stage name means no bar is open, so a second finish(), such as the destructor's, does nothing.
 */
#include "Progress.h"

#include <QElapsedTimer>

#include <unistd.h>

namespace {
constexpr int barWidth = 30;
constexpr qint64 redrawMilliseconds = 50;

qint64 now()
{
    static QElapsedTimer clock;
    if (!clock.isValid())
        clock.start();
    return clock.elapsed();
}
} // namespace

Progress::Progress(std::FILE *stream) : m_stream(stream), m_enabled(isatty(fileno(stream)) == 1) {}

Progress::~Progress()
{
    finish();
}

void Progress::start(const QString &stage, qint64 total)
{
    finish();
    m_stage = stage;
    m_total = total;
    m_done = 0;
    m_drawnAt = -1;
    draw();
}

void Progress::update(qint64 done)
{
    m_done = done;
    // The last count is drawn however soon it comes.
    if (m_drawnAt < 0 || now() - m_drawnAt >= redrawMilliseconds || done == m_total)
        draw();
}

void Progress::finish()
{
    if (!m_enabled || m_stage.isEmpty())
        return;
    m_done = m_total;
    draw();
    std::fputc('\n', m_stream);
    m_stage.clear();
}

void Progress::draw()
{
    if (!m_enabled || m_stage.isEmpty())
        return;
    m_drawnAt = now();
    // The cap keeps a count beyond the total inside the bar: 15000 of 30000 gives 30 * 15000 /
    // 30000 = 15 marks. A total of 0 counts as full.
    const int filled = m_total > 0 ? static_cast<int>(barWidth * std::min(m_done, m_total) / m_total) : barWidth;
    const QString bar = QString(filled, QLatin1Char('#')) + QString(barWidth - filled, QLatin1Char('.'));
    std::fprintf(m_stream, "\r%-22s [%s] %lld/%lld\x1b[K", qPrintable(m_stage), qPrintable(bar), m_done, m_total);
    std::fflush(m_stream);
}
