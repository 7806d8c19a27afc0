/*
 * Checks a picture's size against its buffer, makes a copy opaque and writes that copy as a PNG.
 */
#include "Screenshot.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO_UNUSED
#include <stb/stb_image_write.h>

#include "platform/core/Log.h"

namespace engine {

bool WritePng(const std::string& path, const Pixels& px) {
    // Four bytes per pixel, so 2 by 2 needs at least 16. The cast comes before the multiplication
    // so that large sizes do not overflow int.
    if (px.width <= 0 || px.height <= 0 ||
        px.rgba.size() < static_cast<size_t>(px.width) * px.height * 4) {
        log::Error("render: screenshot ", path, ": empty picture");
        return false;
    }
    // Screenshots are opaque, whatever alpha the renderer left behind.
    Pixels copy = px;
    for (size_t i = 3; i < copy.rgba.size(); i += 4) copy.rgba[i] = 255;
    if (!stbi_write_png(path.c_str(), copy.width, copy.height, 4, copy.rgba.data(), copy.width * 4)) {
        log::Error("render: cannot write screenshot ", path);
        return false;
    }
    log::Info("render: screenshot written to ", path);
    return true;
}

}  // namespace engine
