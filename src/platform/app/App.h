#pragma once
// The game binary's main loop: flags, start-up, the frame loop, shut-down.
#include <string>
#include <vector>

#include "AppOptions.h"

namespace engine {

// Where the game data lives: --assets if given; else beside the binary at
// `exe`: the installed layout (`dataFromBin`, relative to the binary's folder,
// e.g. "../share/vorlan/assets") or a build tree or unpacked archive
// ("assets" beside the binary). Empty when there is none; `tried` then lists
// the places looked at.
std::string FindAssetDir(const std::string& override, const std::string& exe, const std::string& dataFromBin,
                         std::vector<std::string>* tried = nullptr);

class World;
class Display;

// What the game does about one window or application event (an SDL_Event*):
// quit, focus lost and gained, minimised (sound muted) and restored, the
// full-screen keys. Input events go to the input layer, not here.
void HandleAppEvent(const void* sdlEvent, World& world, Display* display);

// Runs the game; returns the process exit status.
// `dataFromBin`: where the installed data lies relative to the binary's folder.
int RunApp(const AppOptions& options, const std::string& argv0, const std::string& dataFromBin,
           const std::string& version);

}  // namespace engine
