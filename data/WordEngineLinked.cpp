#include "data/WordEngine.h"

// Tools and tests: Xapian is linked.
const WordEngine &WordEngine::current()
{
    return xapianWordEngine();
}
