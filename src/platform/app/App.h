#pragma once
// The game binary's main loop: flags, start-up, the frame loop, shut-down.
#include <string>

#include "AppOptions.h"

namespace engine {

// Where the game data lives: --assets, then next to the installed binary, then
// the source tree the binary was built from, then ./assets.
std::string FindAssetDir(const std::string& override, const std::string& argv0,
                         const std::string& builtIn);

class World;
class Display;

// What the game does about one window or application event (an SDL_Event*):
// quit, focus lost and gained, minimised (sound muted) and restored, the
// full-screen keys. Input events go to the input layer, not here.
void HandleAppEvent(const void* sdlEvent, World& world, Display* display);

// Runs the game; returns the process exit status.
int RunApp(const AppOptions& options, const std::string& argv0, const std::string& builtInAssets,
           const std::string& version);

}  // namespace engine
