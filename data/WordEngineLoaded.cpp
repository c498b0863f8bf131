#include "data/WordEngine.h"

#include "data/ProgramModule.h"

#include <QString>

// The program: Xapian is in the word module, loaded the first time it is needed.
const WordEngine &WordEngine::current()
{
    using Function = const WordEngine *(*)();
    static const WordEngine *const engine = reinterpret_cast<Function>(
        ProgramModule::resolve(QStringLiteral(MIRZO_WORDS_MODULE), wordEngineFunction, QStringLiteral("the word index")))();
    return *engine;
}
