#pragma once
// Command-line flags of the game binary.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct AppOptions {
    bool help = false;
    bool version = false;
    std::string scene;  // empty: build-list position 0
    bool windowed = false;
    bool fullscreen = false;
    int width = 0, height = 0;  // --size; 0: the stored window size
    std::string dataDir;   // user data (stored settings); empty: the platform default
    std::string assetDir;  // empty: found next to the binary or in the source tree
    bool headless = false;
    int64_t frames = -1;  // -1: run until quit
    std::optional<uint64_t> seed;
    std::optional<uint64_t> bot;  // a seeded random player drives the input
    std::string record;
    std::string replay;
    std::string screenshot;
    std::string report;
    bool verbose = false;
    bool dev = false;  // the level-making tools (DevTools)
};

// Returns false with a one-line message in `error` for a bad command line.
bool ParseAppOptions(const std::vector<std::string>& args, AppOptions& out, std::string& error);
std::string AppHelpText(const std::string& program);

}  // namespace engine
