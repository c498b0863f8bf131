#pragma once

#include <QString>
#include <QStringList>

#include <stdexcept>

// Where in the source folder a problem is: a file (as the organizer named the folder), a line
// and a column, both counted from 1.
struct SourcePlace
{
    QString file;
    int line = 1;
    int column = 1;
};

// Thrown once the error limit is reached: the run stops reading and reports what it has.
struct TooManyErrors : std::exception
{
    const char *what() const noexcept override { return "too many errors"; }
};

// The problems found in a source folder, each as "file:line:column: what is wrong". Errors keep
// the image from being made; warnings are only printed. After `limit` errors the next one
// throws TooManyErrors, so one run reports many problems without drowning the organizer; of the
// warnings the first `limit` are kept and the others only counted (an archive may have tens of
// thousands).
class Diagnostics
{
public:
    explicit Diagnostics(int limit = 100) : m_limit(limit) {}

    void error(const SourcePlace &place, const QString &what);
    void warning(const SourcePlace &place, const QString &what);
    // What the organizer should know and nothing is wrong with ("papers.csv: read as ...").
    void note(const QString &file, const QString &what);

    int errorCount() const { return m_errors; }
    int limit() const { return m_limit; }
    const QStringList &errors() const { return m_errorLines; }
    const QStringList &warnings() const { return m_warningLines; }
    // All warnings, those not kept too.
    qsizetype warningCount() const { return m_warnings; }
    const QStringList &notes() const { return m_noteLines; }

    static QString format(const SourcePlace &place, const QString &what);

private:
    int m_limit;
    int m_errors = 0;
    qsizetype m_warnings = 0;
    QStringList m_errorLines;
    QStringList m_warningLines;
    QStringList m_noteLines;
};
