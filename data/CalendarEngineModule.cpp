#include "data/CalendarEngine.h"

// The calendar module's one export.
extern "C" __attribute__((visibility("default"))) const CalendarEngine *mirzoCalendarEngine()
{
    return &icalCalendarEngine();
}
