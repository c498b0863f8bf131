#include "data/CalendarEngine.h"

// The tools and tests: libical is linked.
const CalendarEngine &CalendarEngine::current()
{
    return icalCalendarEngine();
}
