#pragma once
// Interface sounds for the garage, level select and mech choice, through the
// scene's SoundFX. `heard` lets a test listen without an audio device.
#include <functional>
#include <string_view>

namespace vorlan::menu_sound {

void Good();
void Bad();
void Progress();

// Called with "good", "bad" or "progress" each time one is asked for.
inline std::function<void(std::string_view)> heard;

}  // namespace vorlan::menu_sound
