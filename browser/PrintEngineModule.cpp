#include "browser/PrintEngine.h"

// The print module's one export.
extern "C" __attribute__((visibility("default"))) const PrintEngine *mirzoPrintEngine()
{
    return &qtPrintEngine();
}
