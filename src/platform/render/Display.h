#pragma once
// The game's window (or offscreen surface, or nothing) and its drawing backend.
//   Windowed / Fullscreen: a real window (resizable, high-DPI aware, vsync where offered).
//   Offscreen: SDL's dummy video driver and the software renderer; deterministic
//     pixels with no display, for screenshots and pixel tests.
//   Headless: no SDL at all; the null backend records draws.
// Create the Display before anything else starts SDL's video subsystem.
#include <memory>
#include <string>

#include "RenderBackend.h"

struct SDL_Window;
struct SDL_Renderer;

namespace engine {

enum class DisplayMode { Windowed, Fullscreen, Offscreen, Headless };

struct DisplaySettings {
    std::string title = "Vorlan";
    int width = 1280, height = 720;  // window points (pixels when offscreen or headless)
    bool positioned = false;         // else centred; a place on no screen is centred too
    int x = 0, y = 0;
    DisplayMode mode = DisplayMode::Windowed;
    bool resizable = true;
    bool highDpi = true;
    bool vsync = true;
};

class Display {
public:
    // Null with `error` set when no window can be made (no display): the caller
    // prints it and exits with status 1. Headless never fails.
    static std::unique_ptr<Display> Create(const DisplaySettings& settings, std::string& error);
    ~Display();
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    // The most recently created display still alive, or null.
    static Display* Current();

    RenderBackend& backend() { return *backend_; }
    DisplayMode mode() const { return mode_; }
    bool headless() const { return mode_ == DisplayMode::Headless; }
    bool fullscreen() const { return mode_ == DisplayMode::Fullscreen; }
    bool vsync() const { return vsync_; }
    void ToggleFullscreen() { SetFullscreen(!fullscreen()); }
    void SetFullscreen(bool on);

    int pixelWidth() const { return backend_->width(); }
    int pixelHeight() const { return backend_->height(); }
    // Output pixels per window point (2 on a doubled high-DPI screen).
    float pixelScale() const;
    uint32_t windowId() const;
    // Where a real window is on the desktop and its size in points; false
    // when there is no real window.
    bool WindowRect(int& x, int& y, int& width, int& height) const;
    // The window's icon from a PNG; false (nothing changes) without a real
    // window or a readable image.
    bool SetIcon(const std::string& pngPath);

    // Shows the frame. A screenshot asked for is taken from this frame first.
    void Present();
    void RequestScreenshot(std::string path) { screenshotPath_ = std::move(path); }
    // Writes what has been drawn so far this frame; false (logged) when it cannot.
    bool SaveScreenshot(const std::string& path);
    // Sleeps what is left of a frame at `targetFps` (nothing when headless or vsync covers it).
    void PaceFrame(int targetFps);

private:
    Display() = default;
    bool Open(const DisplaySettings& s, std::string& error);
    DisplayMode mode_ = DisplayMode::Headless;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<RenderBackend> backend_;
    bool vsync_ = false;
    bool ownsVideo_ = false;
    std::string screenshotPath_;
    uint64_t lastPace_ = 0;
    Display* previous_ = nullptr;
};

}  // namespace engine
