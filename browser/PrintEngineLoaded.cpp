#include "browser/PrintEngine.h"

#include "data/ProgramModule.h"

#include <QString>

// The program: Qt Print Support is in the print module, loaded the first time it is needed.
const PrintEngine &PrintEngine::current()
{
    using Function = const PrintEngine *(*)();
    static const PrintEngine *const engine = reinterpret_cast<Function>(
        ProgramModule::resolve(QStringLiteral(MIRZO_PRINT_MODULE), printEngineFunction, QStringLiteral("printing")))();
    return *engine;
}
