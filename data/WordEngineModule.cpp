#include "data/WordEngine.h"

// The word module's one export.
extern "C" __attribute__((visibility("default"))) const WordEngine *mirzoWordEngine()
{
    return &xapianWordEngine();
}
