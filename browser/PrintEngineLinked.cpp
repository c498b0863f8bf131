#include "browser/PrintEngine.h"

// The tests: Qt Print Support is linked.
const PrintEngine &PrintEngine::current()
{
    return qtPrintEngine();
}
