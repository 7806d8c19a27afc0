/*
 * Holds the one process-wide PrefStore, built on the first Instance call.
 */
#include "Prefs.h"

namespace engine {

PrefStore& Prefs::Instance() {
    static PrefStore store;
    return store;
}

}  // namespace engine
