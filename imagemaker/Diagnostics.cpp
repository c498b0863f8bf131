/*
 * Turns problems into text lines and keeps them in three lists; past the limit an error stops the
 * run by an exception, while a warning is merely counted.
 */
#include "Diagnostics.h"

QString Diagnostics::format(const SourcePlace &place, const QString &what)
{
    return QStringLiteral("%1:%2:%3: %4").arg(place.file).arg(place.line).arg(place.column).arg(what);
}

void Diagnostics::error(const SourcePlace &place, const QString &what)
{
    // With a limit of 100, the 101st error throws and is not itself recorded.
    if (m_errors >= m_limit)
        throw TooManyErrors();
    ++m_errors;
    m_errorLines.append(format(place, what));
}

void Diagnostics::warning(const SourcePlace &place, const QString &what)
{
    if (m_warnings++ < m_limit)
        m_warningLines.append(format(place, QStringLiteral("warning: ") + what));
}

void Diagnostics::note(const QString &file, const QString &what)
{
    m_noteLines.append(file + QStringLiteral(": ") + what);
}
