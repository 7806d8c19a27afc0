#pragma once
#include <string>

#include "RenderBackend.h"

namespace engine {
// Writes the picture as a PNG; false with a log line naming the file on failure.
bool WritePng(const std::string& path, const Pixels& px);
}
