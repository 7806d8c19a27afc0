#pragma once
// Level-making tools, on only with --dev (nothing here exists without it):
//   F3  overlay: frame time graph (median, 99th percentile), colliders drawn
//       in their layer's colour (triggers fainter), the state hash, objects,
//       and lines the game adds (AddInfo)
//   F5  pause the world; F6 one frame (the target frame time), F7 one physics
//       step; F9 time scale 0.25x, 0.5x, 1x, 2x
//   F8  free camera: keypad 4/6/8/2 or the right mouse button dragged pan,
//       the wheel, keypad +/- or PageUp/PageDown zoom, a left click copies the
//       world point under the mouse ("x, y") to the clipboard; F8 again
//       returns to the game's camera. The game still sees from its own
//       camera: only the drawing moves. T puts the player at the mouse (what
//       the game's parts do with AddPlace), to try a beat far from "Spawn".
//   F4  restart the scene from its file at "Spawn"
// Files under the asset root reload as they change (LiveReload); load errors
// stay on screen, overlay or not, until a reload succeeds.
#include <functional>
#include <string>
#include <vector>

#include "LiveReload.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsOutline2D.h"
#include "platform/render/ViewProjection.h"

namespace engine {

class Input;
class Painter;
class Collider2D;

class DevTools : public Subsystem {
public:
    explicit DevTools(World& world);
    int Order() const override { return 300; }  // drawn over the interface
    void RenderPhase(World& world) override;

    struct Step {
        bool frame = true;  // false: only redraw, no time passes
        float dt = 0;
    };
    // After the frame's input events: reads the tools' keys, says how to run
    // this frame. `dt` is the frame time the game would have had.
    Step Decide(const Input& input, float dt);
    // Window events the input layer does not carry (wheel, drags).
    void OnSdlEvent(const void* sdlEvent);
    void AfterFrame(double frameMs);

    bool paused() const { return paused_; }
    bool overlay() const { return overlay_; }
    bool freeCamera() const { return freeCam_; }
    float timeScale() const;
    const ViewProjection& freeView() const { return view_; }
    Vec3 cursorWorld() const { return cursor_; }
    // The text the last click put on the clipboard ("x, y").
    const std::string& copied() const { return copied_; }
    LiveReload& reload() { return reload_; }
    double frameMedianMs() const;
    double frameP99Ms() const;

    // A game part adds lines to the overlay (live enemies, pools, bosses...).
    using InfoSource = std::function<void(World&, std::vector<std::string>&)>;
    static void AddInfo(InfoSource source);
    // The lines every game part adds now (what the overlay shows under its own).
    static std::vector<std::string> Info(World& world);
    // A game part draws over the world while the overlay is on (markers for
    // spawners, checkpoints, camera zones), through the view it is drawn with.
    using DrawSource = std::function<void(World&, Painter&, const ViewProjection&)>;
    static void AddDrawing(DrawSource source);
    // A game part puts its player at a world point (T in the free camera).
    using PlaceSink = std::function<void(World&, Vec3)>;
    static void AddPlace(PlaceSink sink);
    static void Place(World& world, Vec3 at);

    static constexpr float kTimeScales[4] = {0.25f, 0.5f, 1.0f, 2.0f};
    static constexpr int kFrameHistory = 240;

private:
    void MoveFreeCamera(const Input& input, float dt);
    void Zoom(float steps);
    void DrawOverlay();
    void DrawErrors();
    double Percentile(double q) const;

    World& world_;
    LiveReload reload_;
    bool paused_ = false, overlay_ = false, freeCam_ = false;
    int scale_ = 2;
    ViewProjection view_;
    Vec3 cursor_;
    std::string copied_;
    std::string placed_;  // where T last put the player
    bool dragging_ = false;
    Vec2 dragLast_;
    std::vector<double> frames_;  // ring of the last frame times
    size_t nextFrame_ = 0;
    mutable std::vector<double> sorted_;
    std::vector<std::string> lines_, errorLines_;
    // Kept between frames: the overlay draws without allocating once warm.
    std::vector<Collider2D*> colliders_;
    Outline2D outline_;
};

}  // namespace engine
