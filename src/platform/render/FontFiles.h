#pragma once
// Where the interface's fonts live. In order: $VORLAN_FONT_DIR, then the
// system's own choice for a sans-serif face through fontconfig (DejaVu Sans
// first, the look the interface was laid out with), then a search of the
// usual font folders for the DejaVu files. Empty when none is found (logged once).
#include <string>
#include <vector>

#include "RenderBackend.h"

namespace engine::FontFiles {
const std::string& Path(FontStyle style);

// One look-up, without the cache: `folders` are searched last (tests pass none).
std::string Locate(FontStyle style, const std::vector<std::string>& folders);
// Fontconfig's file for a scalable sans-serif face of this style; empty if none.
std::string FromFontconfig(FontStyle style);
}  // namespace engine::FontFiles
