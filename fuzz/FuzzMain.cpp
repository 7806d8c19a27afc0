// A libFuzzer target for the loader named by VORLAN_FUZZ_TARGET. A crash,
// hang or sanitizer report is a finding; so is a load that fails without
// saying why, or a loaded object that breaks a promise of its type.
#include <cstdio>
#include <cstdlib>

#include "FuzzEntries.h"
#include "platform/core/Log.h"

namespace {
const vorlan::fuzz::Entry* entry = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
    // Damaged input is logged on every run; above Error nothing reaches stderr,
    // while the sink still sees every line.
    engine::log::SetLevel(static_cast<engine::LogLevel>(static_cast<int>(engine::LogLevel::Error) + 1));
    entry = vorlan::fuzz::FindEntry(VORLAN_FUZZ_TARGET);
    if (!entry) {
        std::fprintf(stderr, "no fuzz entry named %s\n", VORLAN_FUZZ_TARGET);
        std::abort();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vorlan::fuzz::Outcome o = entry->run(data, size);
    if (!vorlan::fuzz::Acceptable(o)) {
        std::fprintf(stderr, "%s: %s\n", VORLAN_FUZZ_TARGET,
                     o.broken.empty() ? "the load failed without a message" : o.broken.c_str());
        std::abort();
    }
    return 0;
}
