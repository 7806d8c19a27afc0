#pragma once
// One entry per loader that reads a file a player or a modder can change. Each
// feeds the bytes through the code the game uses and reports what came of it.
// The fuzz targets and the replay test both call these, so a regression file
// fails the ordinary test suite the same way it failed the fuzzer.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace vorlan::fuzz {

struct Outcome {
    bool loaded = false;
    std::string message;  // the first problem the loader logged or returned
    std::string broken;   // a promise of the loaded object that does not hold
};

struct Entry {
    const char* name;
    Outcome (*run)(const std::uint8_t* data, std::size_t size);
};

std::span<const Entry> Entries();
const Entry* FindEntry(std::string_view name);

// The loader's verdict is acceptable: something loaded intact, or it failed
// and said why.
inline bool Acceptable(const Outcome& o) {
    return o.broken.empty() && (o.loaded || !o.message.empty());
}

}  // namespace vorlan::fuzz
