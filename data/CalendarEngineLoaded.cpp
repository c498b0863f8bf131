#include "data/CalendarEngine.h"

#include "data/ProgramModule.h"

#include <QString>

// The program: libical is in the calendar module, loaded the first time it is needed.
const CalendarEngine &CalendarEngine::current()
{
    using Function = const CalendarEngine *(*)();
    static const CalendarEngine *const engine = reinterpret_cast<Function>(
        ProgramModule::resolve(QStringLiteral(MIRZO_CALENDAR_MODULE), calendarEngineFunction, QStringLiteral("the calendar")))();
    return *engine;
}
