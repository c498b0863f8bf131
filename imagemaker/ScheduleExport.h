#pragma once

#include "Proceedings.h"

#include <QString>

// The programme in the forms phone schedule apps read, written beside the site pages: the frab
// schedule.xml (Giggity, ConfClerk, EventFahrplan), the same schedule as JSON (schedule.json), and
// the whole programme as one iCalendar file (programa.ics). One event per published paper in each
// session it is presented in, at its session's time, with a stable guid.
// Throws std::runtime_error when a file cannot be written.
void writeSchedules(const Source::Proceedings &proceedings, const QString &siteDirectory);

// The links the site's index page gives to them.
QString scheduleLinks();
