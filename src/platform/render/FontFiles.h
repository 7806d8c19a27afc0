#pragma once
// Where the DejaVu fonts live: the usual Debian path, then $VORLAN_FONT_DIR,
// then a search of the system font folders. Empty when none is found (logged once).
#include <string>

#include "RenderBackend.h"

namespace engine::FontFiles {
const std::string& Path(FontStyle style);
}
