/*
 * Reads the window's place from the stored settings and writes it back under the same keys. Size
 * and position are checked separately, so a bad one does not discard the other.
 */
#include "WindowPlace.h"

#include <cstdlib>

#include "platform/core/Log.h"

namespace engine {

namespace {
constexpr const char* kX = "window.x";
constexpr const char* kY = "window.y";
constexpr const char* kWidth = "window.width";
constexpr const char* kHeight = "window.height";
constexpr const char* kFullscreen = "window.fullscreen";
}  // namespace

WindowPlace LoadWindowPlace(const PrefStore& s) {
    WindowPlace p;
    // Missing keys read as 0, which is below the minimum, so the defaults stay. One bad side
    // rejects both: 500x720 is not used.
    int w = s.GetInt(kWidth, 0), h = s.GetInt(kHeight, 0);
    if (w >= WindowPlace::kMinWidth && w <= WindowPlace::kMaxSide && h >= WindowPlace::kMinHeight &&
        h <= WindowPlace::kMaxSide) {
        p.known = true;
        p.width = w;
        p.height = h;
    } else if (s.HasKey(kWidth) || s.HasKey(kHeight)) {
        log::Warn("stored window size ", w, "x", h, " is not usable; using the default size");
    }
    // Both keys must exist, since 0 is a valid coordinate and cannot stand for "missing".
    if (s.HasKey(kX) && s.HasKey(kY)) {
        int x = s.GetInt(kX, 0), y = s.GetInt(kY, 0);
        if (x >= -WindowPlace::kMaxOffset && x <= WindowPlace::kMaxOffset && y >= -WindowPlace::kMaxOffset &&
            y <= WindowPlace::kMaxOffset) {
            p.hasPosition = true;
            p.x = x;
            p.y = y;
        } else {
            log::Warn("stored window place ", x, ",", y, " is off every screen; letting the system place it");
        }
    }
    p.fullscreen = s.GetInt(kFullscreen, 0) == 1;
    return p;
}

void StoreWindowPlace(PrefStore& s, const WindowPlace& p) {
    // An unknown size or position leaves the stored one untouched.
    if (p.known) {
        s.SetInt(kWidth, p.width);
        s.SetInt(kHeight, p.height);
    }
    if (p.hasPosition) {
        s.SetInt(kX, p.x);
        s.SetInt(kY, p.y);
    }
    s.SetInt(kFullscreen, p.fullscreen ? 1 : 0);
}

}  // namespace engine
