/*
 * Prints the failure with its file and line to stderr, flushes it so the message is out before the
 * process dies, then aborts.
 */
#include "Assert.h"

#include <cstdio>
#include <cstdlib>

namespace engine {

void AssertFailed(const char* file, int line, const char* condition, const char* what) {
    std::fprintf(stderr, "%s:%d: engine assert failed: %s (%s)\n", file, line, what, condition);
    std::fflush(stderr);
    std::abort();
}

void EngineFatal(const char* file, int line, const char* what) {
    std::fprintf(stderr, "%s:%d: engine error: %s\n", file, line, what);
    std::fflush(stderr);
    std::abort();
}

}  // namespace engine
