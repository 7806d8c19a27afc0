#pragma once
// The window's place on the desktop, kept in the stored settings between runs:
// position, size (window points) and whether it was full screen.
#include "platform/store/PrefStore.h"

namespace engine {

struct WindowPlace {
    bool known = false;   // a size was stored
    bool hasPosition = false;
    int x = 0, y = 0;
    int width = 1280, height = 720;
    bool fullscreen = false;

    static constexpr int kMinWidth = 640, kMinHeight = 400, kMaxSide = 16384, kMaxOffset = 65536;
};

// Values out of range (a damaged or hand-edited file) are left out.
WindowPlace LoadWindowPlace(const PrefStore& store);
void StoreWindowPlace(PrefStore& store, const WindowPlace& place);

}  // namespace engine
