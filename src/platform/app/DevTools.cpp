/*
 * Decides how much time each frame of the world gets, moves a free camera and paints the overlay
 * and the load errors. Decide reads the keys and returns the step to run; OnSdlEvent feeds the
 * wheel and right-button drags into the same `view_`; AfterFrame stores the frame time that
 * RenderPhase later graphs. The free view is shared state: Decide passes it to the render system,
 * and DrawOverlay projects colliders through it so that they line up with the picture. What game
 * parts register sits in static lists, common to all instances and worlds.
 */
#include "DevTools.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "RunReport.h"
#include "platform/core/Object.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsOutline2D.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"

namespace engine {
namespace {

// Built on the first call, so a part can register even from a static initialiser in another source
// file, whatever the order. Entries are never removed: what a source captures must live as long as
// it can be called.
std::vector<DevTools::InfoSource>& Sources() {
    static std::vector<DevTools::InfoSource> s;
    return s;
}
std::vector<DevTools::DrawSource>& Drawings() {
    static std::vector<DevTools::DrawSource> s;
    return s;
}
std::vector<DevTools::PlaceSink>& Places() {
    static std::vector<DevTools::PlaceSink> s;
    return s;
}

// A layer's colour: hues spread by the golden ratio, so neighbours differ.
Color LayerColor(int layer) {
    // Scales the hue to 0..6, one unit for each switch case; `x` is the channel that rises or
    // falls within it. Layer 0 gives h = 0.78 and the colour {1, 0.78, 0.2}; layer 1 gives h =
    // 4.49 and {0.49, 0.2, 1}.
    float h = std::fmod(0.13f + 0.618034f * static_cast<float>(layer), 1.0f) * 6;
    float x = 1 - std::fabs(std::fmod(h, 2.0f) - 1);
    Color c;
    switch (static_cast<int>(h)) {
        case 0: c = {1, x, 0.2f}; break;
        case 1: c = {x, 1, 0.2f}; break;
        case 2: c = {0.2f, 1, x}; break;
        case 3: c = {0.2f, x, 1}; break;
        case 4: c = {x, 0.2f, 1}; break;
        default: c = {1, 0.2f, x}; break;
    }
    return c;
}

// Bounds for Zoom in a perspective view: the camera's distance from the plane z = 0, which it
// therefore cannot reach or cross by zooming.
constexpr float kMinDistance = 3, kMaxDistance = 250;

}  // namespace

// Reserving the full history up front means AfterFrame never reallocates.
DevTools::DevTools(World& world) : world_(world), reload_(world) { frames_.reserve(kFrameHistory); }

void DevTools::AddInfo(InfoSource source) { Sources().push_back(std::move(source)); }
std::vector<std::string> DevTools::Info(World& world) {
    std::vector<std::string> lines;
    for (const auto& source : Sources()) source(world, lines);
    return lines;
}
void DevTools::AddDrawing(DrawSource source) { Drawings().push_back(std::move(source)); }
void DevTools::AddPlace(PlaceSink sink) { Places().push_back(std::move(sink)); }
void DevTools::Place(World& world, Vec3 at) {
    for (const auto& sink : Places()) sink(world, at);
}

// The index stays within the table because F9 steps it modulo 4; it starts at 2, which is normal
// speed.
float DevTools::timeScale() const { return kTimeScales[scale_]; }

DevTools::Step DevTools::Decide(const Input& input, float dt) {
    // Runs before the step is chosen and also while paused, so saved files are picked up then too.
    // The result is not needed here: RenderPhase looks at the error list itself.
    reload_.Poll();
    if (input.KeyPressed(Key::F4)) reload_.ReloadScene(false);
    if (input.KeyPressed(Key::F3)) overlay_ = !overlay_;
    if (input.KeyPressed(Key::F5)) paused_ = !paused_;
    if (input.KeyPressed(Key::F9)) scale_ = (scale_ + 1) % 4;
    if (input.KeyPressed(Key::F8)) {
        freeCam_ = !freeCam_;
        // Starts from the game's current view, so the picture does not jump when F8 is pressed.
        if (freeCam_) {
            Camera* cam = Camera::main();
            view_ = cam ? cam->View() : ViewProjection{};
        }
        // A drag still open when the camera is switched must not carry on the next time it is on.
        dragging_ = false;
    }
    // Gets the unscaled frame time, so the camera moves at its usual speed while the world is
    // paused or slowed.
    if (freeCam_) MoveFreeCamera(input, dt);
    if (RenderSystem* rs = world_.FindSubsystem<RenderSystem>()) rs->SetViewOverride(freeCam_ ? &view_ : nullptr);

    Step s;
    if (!paused_) {
        s.dt = dt * timeScale();
        return s;
    }
    if (input.KeyPressed(Key::F6)) {
        // Single frames ignore the F9 scale. A target of 60 gives 0.0167 s; the floor of 1 avoids
        // dividing by zero.
        s.dt = 1.0f / static_cast<float>(std::max(1, world_.time().targetFrameRate));
    } else if (input.KeyPressed(Key::F7)) {
        // One frame of exactly one physics step (time scale 1: the step's own length).
        s.dt = world_.time().fixedDeltaTime / std::max(world_.time().timeScale, 1e-6f);
    } else {
        s.frame = false;
    }
    return s;
}

void DevTools::MoveFreeCamera(const Input& input, float dt) {
    // The camera sits at negative z, so its distance from the plane z = 0 is -z. At a distance of
    // 20 it pans 30 units a second.
    float distance = -view_.position.z;
    float speed = std::max(distance, 1.0f) * 1.5f;  // world units a second, faster when far
    Vec2 pan;
    if (input.KeyHeld(Key::Keypad4)) pan.x -= 1;
    if (input.KeyHeld(Key::Keypad6)) pan.x += 1;
    if (input.KeyHeld(Key::Keypad8)) pan.y += 1;
    if (input.KeyHeld(Key::Keypad2)) pan.y -= 1;
    view_.position.x += pan.x * speed * dt;
    view_.position.y += pan.y * speed * dt;
    if (input.KeyPressed(Key::KeypadPlus) || input.KeyPressed(Key::PageUp)) Zoom(1);
    if (input.KeyPressed(Key::KeypadMinus) || input.KeyPressed(Key::PageDown)) Zoom(-1);
    Camera* cam = Camera::main();
    // The size is refreshed before the mouse is projected, as the window may have changed since
    // F8.
    if (cam) {
        view_.width = static_cast<float>(cam->pixelWidth());
        view_.height = static_cast<float>(cam->pixelHeight());
    }
    // Worked out after panning and zooming, so a click or T uses the point under the mouse in the
    // view as it is now.
    cursor_ = view_.ScreenToWorldOnPlane(input.mouse(), 0);
    if (input.MousePressed(0)) {
        char text[64];
        std::snprintf(text, sizeof text, "%.2f, %.2f", cursor_.x, cursor_.y);
        copied_ = text;
        SDL_SetClipboardText(text);  // harmless without a window: SDL reports, we ignore
    }
    if (input.KeyPressed(Key::T)) {
        char text[64];
        std::snprintf(text, sizeof text, "%.2f, %.2f", cursor_.x, cursor_.y);
        placed_ = text;
        // The game parts get the unrounded point; the text is only for the panel.
        Place(world_, {cursor_.x, cursor_.y, 0});
    }
}

// Positive steps move closer. Each multiplies by 0.85, so from a distance of 20 one step in gives
// 17 and one step out about 23.5. An orthographic view changes its size instead, since distance
// does not alter its scale.
void DevTools::Zoom(float steps) {
    if (view_.orthographic) {
        view_.orthographicSize = std::clamp(view_.orthographicSize * std::pow(0.85f, steps), 0.5f, 200.0f);
        return;
    }
    float distance = std::clamp(-view_.position.z * std::pow(0.85f, steps), kMinDistance, kMaxDistance);
    view_.position.z = -distance;
}

void DevTools::OnSdlEvent(const void* sdlEvent) {
    // Outside the free camera the wheel and drags leave `view_` alone.
    if (!freeCam_ || !sdlEvent) return;
    const SDL_Event& e = *static_cast<const SDL_Event*>(sdlEvent);
    switch (e.type) {
        case SDL_MOUSEWHEEL: Zoom(static_cast<float>(e.wheel.y)); break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_RIGHT) dragging_ = true, dragLast_ = {float(e.button.x), float(e.button.y)};
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_RIGHT) dragging_ = false;
            break;
        case SDL_MOUSEMOTION:
            if (dragging_) {
                Vec2 now{float(e.motion.x), float(e.motion.y)};
                // The scale is taken at the plane z = 0: at 50 pixels a unit, dragging 100 pixels
                // right moves the view 2 units left.
                float ppu = view_.PixelsPerUnit(-view_.position.z);
                if (ppu > 0) {
                    // The world follows the hand: drag right, the view moves left.
                    view_.position.x -= (now.x - dragLast_.x) / ppu;
                    // Screen y grows downwards and world y upwards, hence the opposite sign to x.
                    view_.position.y += (now.y - dragLast_.y) / ppu;
                }
                // Updated even when the scale was unusable, so the skipped movement does not come
                // back later as a jump.
                dragLast_ = now;
            }
            break;
        default: break;
    }
}

void DevTools::AfterFrame(double frameMs) {
    // Fills up to kFrameHistory entries, then overwrites. Once the ring is full, `nextFrame_` is
    // the index of the oldest entry, which DrawOverlay relies on to draw in time order.
    if (frames_.size() < static_cast<size_t>(kFrameHistory)) frames_.push_back(frameMs);
    else frames_[nextFrame_] = frameMs;
    nextFrame_ = (nextFrame_ + 1) % kFrameHistory;
}

double DevTools::Percentile(double q) const {
    if (frames_.empty()) return 0;
    // Sorts a copy, because the graph needs `frames_` in its own order; the buffer is a member so
    // that its memory is reused.
    sorted_.assign(frames_.begin(), frames_.end());
    std::sort(sorted_.begin(), sorted_.end());
    // Rounds to the nearest rank: with 240 frames the median is index 120 and the 99th percentile
    // index 237.
    return sorted_[static_cast<size_t>(q * static_cast<double>(sorted_.size() - 1) + 0.5)];
}
double DevTools::frameMedianMs() const { return Percentile(0.5); }
double DevTools::frameP99Ms() const { return Percentile(0.99); }

void DevTools::RenderPhase(World&) {
    RenderSystem* rs = world_.FindSubsystem<RenderSystem>();
    // DrawOverlay and DrawErrors use the render system without checking it, so this test must come
    // before both.
    if (!rs || !rs->drawing()) return;
    if (overlay_) DrawOverlay();
    if (!reload_.errors().empty()) DrawErrors();
}

// Bottom of the screen, in red, until the file loads again; long lines wrap.
void DevTools::DrawErrors() {
    Painter& p = world_.FindSubsystem<RenderSystem>()->painter();
    p.backend().SetLabel("dev reload errors");
    const float size = 15, lineH = 19, w = static_cast<float>(p.width()) - 16;
    // Counts a character as 0.56 of the text size, 8.4 pixels. A width of 1280 leaves 1248 for
    // text, so 148 characters; the minimum of 20 keeps the count positive in a tiny window.
    const size_t perLine = static_cast<size_t>(std::max(20.0f, (w - 16) / (size * 0.56f)));
    errorLines_.clear();
    for (const std::string& e : reload_.errors()) {
        std::string text = e;
        // Cuts the JSON library's exception tag, up to and including "] ", to leave room for the
        // message itself.
        if (size_t at = text.find("[json.exception."); at != std::string::npos)
            if (size_t end = text.find("] ", at); end != std::string::npos) text.erase(at, end + 2 - at);
        for (size_t at = 0; at < text.size() && errorLines_.size() < 8; at += perLine)
            errorLines_.push_back(text.substr(at, perLine));
    }
    // The extra line is the heading: two error lines give 14 + 3 * 19 = 71 pixels.
    const float h = 14 + lineH * static_cast<float>(errorLines_.size() + 1);
    const float top = static_cast<float>(p.height()) - h - 8;
    p.FillRect({8, top, w, h}, {0.35f, 0.02f, 0.02f, 0.85f});
    p.Text("file not loaded (the game runs on as it was): fix it and save", {16, top + 18}, size, {1, 0.8f, 0.6f, 1});
    for (size_t i = 0; i < errorLines_.size(); ++i)
        p.Text(errorLines_[i], {16, top + 18 + lineH * static_cast<float>(i + 1)}, size, {1, 0.55f, 0.5f, 1});
}

void DevTools::DrawOverlay() {
    RenderSystem& rs = *world_.FindSubsystem<RenderSystem>();
    Painter& p = rs.painter();
    p.backend().SetLabel("dev overlay");
    Camera* cam = Camera::main();
    ViewProjection view = freeCam_ ? view_ : (cam ? cam->View() : ViewProjection{});
    if (cam) view.width = static_cast<float>(cam->pixelWidth()), view.height = static_cast<float>(cam->pixelHeight());

    // Colliders, in their layer's colour; triggers thin and faint.
    colliders_.clear();
    world_.FindObjectsOfType(colliders_);
    Outline2D& outline = outline_;
    for (Collider2D* c : colliders_) {
        // The outline is reused for each collider, so it must be emptied before the next is
        // appended.
        outline.Clear();
        AppendOutline(*c, outline);
        if (outline.runs.empty()) continue;
        const float z = c->transform().position().z;
        Color col = LayerColor(c->gameObject().layer());
        col.a = c->isTrigger ? 0.45f : 0.9f;
        const float width = c->isTrigger ? 1.0f : 2.0f;
        for (const auto& run : outline.runs) {
            // A closed run also joins its last point to the first, through the modulo below: four
            // points make four segments, or three when open.
            int segments = run.closed ? run.count : run.count - 1;
            for (int i = 0; i < segments; ++i) {
                Vec2 a2 = outline.points[run.first + i];
                Vec2 b2 = outline.points[run.first + (i + 1) % run.count];
                Vec2 a, b;
                if (view.WorldToPixel({a2.x, a2.y, z}, a) && view.WorldToPixel({b2.x, b2.y, z}, b))
                    p.Line(a, b, width, col);
            }
        }
    }

    // Comes after the colliders and before the panel, so markers lie over the one and under the
    // other.
    for (const auto& drawing : Drawings()) drawing(world_, p, view);

    // The text panel and the frame graph, top right (the game's HUD is top left).
    lines_.clear();
    char buf[160];
    std::snprintf(buf, sizeof buf, "frame  median %.2f ms   p99 %.2f ms", frameMedianMs(), frameP99Ms());
    lines_.emplace_back(buf);
    if (paused_) lines_.emplace_back("PAUSED   F6 one frame   F7 one physics step   F5 go on");
    if (scale_ != 2) {
        std::snprintf(buf, sizeof buf, "time x%.2f (F9)", timeScale());
        lines_.emplace_back(buf);
    }
    if (freeCam_) {
        // Short enough for the panel: a longer line runs off its edge.
        std::snprintf(buf, sizeof buf, "free camera   mouse at %.2f, %.2f   click copies, T: player", cursor_.x,
                      cursor_.y);
        lines_.emplace_back(buf);
        if (!copied_.empty()) lines_.push_back("copied " + copied_);
        if (!placed_.empty()) lines_.push_back("player put at " + placed_);
    }
    std::snprintf(buf, sizeof buf, "%s   objects %zu   colliders %zu   hash %016llx", world_.activeSceneName().c_str(),
                  world_.objectCount(), colliders_.size(),
                  static_cast<unsigned long long>(RunReport::StateHash(world_)));
    lines_.emplace_back(buf);
    // The sources must add their lines before the panel height is worked out below, or the
    // background would not cover them.
    for (const auto& source : Sources()) source(world_, lines_);

    const float size = 15, lineH = 19, graphH = 48;
    const float panelH = 12 + lineH * static_cast<float>(lines_.size()) + graphH + 10;
    // 568 is the panel's 560 plus a margin of 8; on a narrower screen the panel stays at 8 and
    // runs off the right.
    const float left = std::max(8.0f, static_cast<float>(p.width()) - 568);
    p.FillRect({left, 8, 560, panelH}, {0, 0, 0, 0.62f});
    for (size_t i = 0; i < lines_.size(); ++i)
        p.Text(lines_[i], {left + 8, 8 + 12 + lineH * static_cast<float>(i)}, size, {0.85f, 1, 0.9f, 1});
    // Bars of the recent frames, oldest left; the line marks 60 frames a second.
    const float graphTop = 8 + 12 + lineH * static_cast<float>(lines_.size()), scale = graphH / 33.3f;
    for (size_t k = 0; k < frames_.size(); ++k) {
        // While the ring is filling, `nextFrame_` equals the size and the modulo starts at 0; once
        // full, it starts at the oldest entry.
        double ms = frames_[(nextFrame_ + k) % frames_.size()];
        // The graph's height stands for 33.3 ms, so a longer frame gets a full bar and no more.
        float h = std::min(graphH, static_cast<float>(ms) * scale);
        Color c = ms > 16.7 ? Color{1, 0.35f, 0.3f, 0.9f} : Color{0.4f, 0.9f, 0.5f, 0.9f};
        // 240 bars at 2.2 pixels take 528, which fits the panel.
        p.FillRect({left + 8 + 2.2f * static_cast<float>(k), graphTop + graphH - h, 1.6f, h}, c);
    }
    const float sixty = graphTop + graphH - 16.7f * scale;
    p.Line({left + 8, sixty}, {left + 8 + 2.2f * kFrameHistory, sixty}, 1, {1, 1, 1, 0.5f});
}

}  // namespace engine
