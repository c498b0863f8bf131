#pragma once

#include <QString>

class AgendaStore;
class TdtmMain;
class QAbstractButton;
class QObject;

// The star that puts a paper in the visitor's agenda, wherever a paper is shown.
namespace AgendaStar {

// The visitor's agenda. The first time it is read, what was wrong with the kept file (set
// aside, papers dropped) is reported the way any error is, once the handler has ended.
AgendaStore &store(TdtmMain &data, QObject *context);

// "★" for a paper in the agenda, "☆" for one that is not.
QString mark(bool starred);
// What a star says to a screen reader: which paper, and whether it is in the agenda.
QString accessibleName(const QString &title, bool starred);
// Shows on `button` whether the paper is starred.
void show(QAbstractButton &button, const QString &title, bool starred);

} // namespace AgendaStar
