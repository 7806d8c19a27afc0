/*
 * Opens the window, offscreen surface or null backend that frames are drawn to, and tears it down
 * again. Create runs Open and makes the result current only if that succeeds; the destructor
 * cleans up after a partial Open as well. For each frame, Present first saves a requested
 * screenshot and then shows the image, and PaceFrame sleeps off the time left. The mode decides
 * which steps touch SDL or a real window.
 */
#include "Display.h"

#include <SDL.h>
#include <stb/stb_image.h>

#include <cstdlib>

#include "NullBackend.h"
#include "Screenshot.h"
#include "SdlBackend.h"
#include "platform/core/Log.h"

namespace engine {

namespace {
Display* gCurrent = nullptr;

bool NoDisplayAvailable() {
#if defined(__linux__) && !defined(__ANDROID__)
    // Any one of the three is enough to try; SDL_VIDEODRIVER counts because it picks a driver
    // explicitly.
    return !std::getenv("SDL_VIDEODRIVER") && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY");
#else
    return false;
#endif
}
}  // namespace

Display* Display::Current() { return gCurrent; }

std::unique_ptr<Display> Display::Create(const DisplaySettings& settings, std::string& error) {
    std::unique_ptr<Display> d(new Display());
    if (!d->Open(settings, error)) return nullptr;
    // Kept so that the destructor can make the earlier display current again.
    d->previous_ = gCurrent;
    gCurrent = d.get();
    return d;
}

bool Display::Open(const DisplaySettings& s, std::string& error) {
    mode_ = s.mode;
    // Each side falls back on its own: 0 by 600 opens as 1280 by 600.
    int w = s.width > 0 && s.width <= 16384 ? s.width : 1280;
    int h = s.height > 0 && s.height <= 16384 ? s.height : 720;
    if (mode_ == DisplayMode::Headless) {
        backend_ = std::make_unique<NullBackend>(w, h);
        return true;
    }
    bool offscreen = mode_ == DisplayMode::Offscreen;
    // The hint only works if it is set before the video subsystem starts.
    if (offscreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    else if (NoDisplayAvailable()) {
        error = "no display to open a window on (DISPLAY and WAYLAND_DISPLAY are unset); run with --headless";
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot start video: ") + SDL_GetError() + "; run with --headless";
        return false;
    }
    // Set as soon as video has started, so a failure further down still shuts it down in the
    // destructor.
    ownsVideo_ = true;
    Uint32 flags = SDL_WINDOW_SHOWN;
    if (!offscreen && s.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (!offscreen && s.highDpi) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
    if (mode_ == DisplayMode::Fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
    if (s.positioned && !offscreen) {
        // Only where a screen shows the window's top edge (a screen since unplugged does not).
        for (int d = 0; d < SDL_GetNumVideoDisplays(); ++d) {
            SDL_Rect b;
            // At least 32 points must remain on the screen to grab: on a 1920 wide screen at 0, a
            // 1280 wide window may start anywhere between -1248 and 1888.
            if (SDL_GetDisplayBounds(d, &b) == 0 && s.x + w > b.x + 32 && s.x < b.x + b.w - 32 &&
                s.y >= b.y && s.y < b.y + b.h - 32) {
                x = s.x;
                y = s.y;
                break;
            }
        }
    }
    window_ = SDL_CreateWindow(s.title.c_str(), x, y, w, h, flags);
    if (!window_) {
        error = std::string("cannot open a window: ") + SDL_GetError() + "; run with --headless";
        return false;
    }
    Uint32 rflags = offscreen ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED;
    // Tried from best to plainest: with vsync, then without it, then in software. Each later
    // attempt runs only if no renderer exists yet.
    if (s.vsync && !offscreen) renderer_ = SDL_CreateRenderer(window_, -1, rflags | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, rflags);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        error = std::string("cannot create a renderer: ") + SDL_GetError();
        return false;
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) == 0) {
        // Asked of the renderer itself, since a fallback may have come without the vsync
        // requested.
        vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
        log::Info("render: ", info.name, " renderer", vsync_ ? " with vsync" : "");
    }
    backend_ = std::make_unique<SdlBackend>(renderer_);
    return true;
}

Display::~Display() {
    // Torn down in reverse order of creation: the backend draws through the renderer, which
    // belongs to the window.
    backend_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (gCurrent == this) gCurrent = previous_;
}

void Display::SetFullscreen(bool on) {
    if (!window_ || mode_ == DisplayMode::Offscreen || on == fullscreen()) return;
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        log::Warn("render: fullscreen switch failed: ", SDL_GetError());
        return;
    }
    // Changed only after SDL agrees, so fullscreen() keeps telling the truth when a switch fails.
    mode_ = on ? DisplayMode::Fullscreen : DisplayMode::Windowed;
}

float Display::pixelScale() const {
    if (!window_) return 1;
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    // A 2560 pixel wide output in a 1280 point window gives 2. A zero width falls back to 1.
    return w > 0 ? static_cast<float>(backend_->width()) / static_cast<float>(w) : 1.0f;
}

uint32_t Display::windowId() const { return window_ ? SDL_GetWindowID(window_) : 0; }

bool Display::SetIcon(const std::string& pngPath) {
    if (!window_ || mode_ == DisplayMode::Offscreen) return false;
    int w = 0, h = 0, n = 0;
    // Asking for 4 channels whatever the file holds is what makes the row length of w * 4 below
    // correct.
    unsigned char* px = stbi_load(pngPath.c_str(), &w, &h, &n, 4);
    if (!px) return false;
    // The surface borrows these pixels rather than copying them, so they are freed only after it.
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(px, w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
    if (icon) {
        SDL_SetWindowIcon(window_, icon);
        SDL_FreeSurface(icon);
    }
    stbi_image_free(px);
    return icon != nullptr;
}

bool Display::WindowRect(int& x, int& y, int& width, int& height) const {
    if (!window_ || mode_ == DisplayMode::Offscreen) return false;
    SDL_GetWindowPosition(window_, &x, &y);
    SDL_GetWindowSize(window_, &width, &height);
    return true;
}

bool Display::SaveScreenshot(const std::string& path) {
    Pixels px;
    if (!backend_->ReadPixels(px)) {
        log::Error("render: no screenshot for ", path, ": ",
                   headless() ? "a headless run has no pixels (use the offscreen mode)" : "pixels unreadable");
        return false;
    }
    return WritePng(path, px);
}

void Display::Present() {
    if (!screenshotPath_.empty()) {
        // Has to come before the backend presents, as the drawn pixels need not survive that.
        SaveScreenshot(screenshotPath_);
        // Cleared even if saving failed, so a request is tried once and not on every frame.
        screenshotPath_.clear();
    }
    backend_->Present();
}

void Display::PaceFrame(int targetFps) {
    if (headless() || mode_ == DisplayMode::Offscreen || targetFps <= 0) return;
    uint64_t freq = SDL_GetPerformanceFrequency();
    uint64_t period = freq / static_cast<uint64_t>(targetFps);
    uint64_t now = SDL_GetPerformanceCounter();
    // lastPace_ is 0 on the first call, which therefore only records the time.
    if (lastPace_ && now - lastPace_ < period) {
        // Rounded down to whole milliseconds: at 10,000,000 ticks per second and 60 fps, 100,000
        // ticks used of 166,666 give a 6 ms sleep.
        uint64_t waitMs = (period - (now - lastPace_)) * 1000 / freq;
        if (waitMs > 0) SDL_Delay(static_cast<Uint32>(waitMs));
        // Read again so that the next frame is measured from after the sleep.
        now = SDL_GetPerformanceCounter();
    }
    lastPace_ = now;
}

}  // namespace engine
