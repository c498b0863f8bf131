#pragma once

#include <QString>

#include <cstdio>

// A progress bar with counts on a terminal ("abstract pages  [#####.....]  12000/30000"),
// redrawn at most every few milliseconds; nothing at all when the output is not a terminal.
class Progress
{
public:
    explicit Progress(std::FILE *stream);
    ~Progress();
    Progress(const Progress &) = delete;
    Progress &operator=(const Progress &) = delete;

    bool enabled() const { return m_enabled; }
    void start(const QString &stage, qint64 total);
    void update(qint64 done);
    void finish();

private:
    void draw();

    std::FILE *m_stream;
    bool m_enabled;
    QString m_stage;
    qint64 m_total = 0;
    qint64 m_done = 0;
    qint64 m_drawnAt = -1;
};
