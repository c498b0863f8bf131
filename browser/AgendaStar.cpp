/*
 * Keeps the star's symbol, caption and spoken name in step with whether a paper is in the agenda,
 * and hands out the agenda store, passing on any notice it holds.
 */
#include "browser/AgendaStar.h"

#include "data/AgendaStore.h"
#include "data/Guarded.h"
#include "data/UdtmMain.h"

#include <QAbstractButton>
#include <QMetaObject>

#include <stdexcept>

namespace AgendaStar {

AgendaStore &store(TdtmMain &data, QObject *context)
{
    AgendaStore &agenda = data.myAgenda();
    const QString notice = agenda.takeNotice();
    // Queued, so the report waits for the event loop and is dropped if `context` is destroyed
    // first; the notice is captured by value to outlive this call.
    if (!notice.isEmpty())
        QMetaObject::invokeMethod(
            context, [notice] { Guarded::report(std::runtime_error(notice.toStdString())); }, Qt::QueuedConnection);
    return agenda;
}

QString mark(bool starred)
{
    return starred ? QStringLiteral("★") : QStringLiteral("☆");
}

QString accessibleName(const QString &title, bool starred)
{
    return (starred ? QStringLiteral("Na minha agenda / In my agenda: ") : QStringLiteral("Fora da minha agenda / Not in my agenda: "))
           + title;
}

void show(QAbstractButton &button, const QString &title, bool starred)
{
    button.setText(mark(starred) + (starred ? QStringLiteral(" Na agenda / Starred") : QStringLiteral(" Agenda / Star")));
    button.setChecked(starred);
    button.setAccessibleName(accessibleName(title, starred));
}

} // namespace AgendaStar
