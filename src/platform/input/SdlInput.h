#pragma once
// The SDL backend of the input: turns SDL events into InputEvents. SDL's types
// stay in SdlInput.cpp; callers pass an SDL_Event by address.
#include <string>
#include <vector>

#include "Input.h"

namespace engine {

class ControllerMappings;

// Starts SDL's controller and joystick support (SDL's built-in mappings) and
// adds `mappings` over them, in order. False (logged) if a line was refused.
bool SdlInputInit(const ControllerMappings& mappings);
// Starts SDL's controller and joystick support and adds the controller mappings
// in `mappingFile` (the usual mapping database text; empty for none). Devices
// already plugged in announce themselves as added events. False (logged) if the
// mapping file could not be read; controllers still work with SDL's own mappings.
bool SdlInputInit(const std::string& mappingFile);
// Closes every opened controller and joystick.
void SdlInputShutdown();

// Appends the InputEvents that `sdlEvent` (an SDL_Event*) means; positions are
// converted to pixels with the origin bottom-left on a screen of the given size.
// False if the event is not about input. Plugging a device in opens it here.
bool SdlInputTranslate(const void* sdlEvent, int screenWidth, int screenHeight,
                       std::vector<InputEvent>& out);
// True for the key press that toggles full screen (F11, or Enter with Alt, not
// a repeat). Translating drops such presses and their releases, so nothing in
// the game (a selected menu button) hears them.
bool SdlIsFullscreenToggle(const void* sdlEvent);
// Translates and applies to `input`; false if the event is not about input.
bool SdlInputHandle(const void* sdlEvent, Input& input);

}  // namespace engine
