#pragma once
// Draws every enabled renderer once per frame in the RenderPhase, for each
// enabled camera in depth order: sorted by sorting layer, order in layer, then
// depth far to near. Steps particle systems, applies bloom and sends the view
// notifications. Uses the current Display's backend, or a null one.
#include <memory>
#include <string>
#include <vector>

#include "DrawBatch.h"
#include "Painter.h"
#include "ViewProjection.h"
#include "platform/core/Handle.h"
#include "platform/core/World.h"

namespace engine {

class Renderer;
class Camera;
class NullBackend;

class RenderSystem : public Subsystem {
public:
    explicit RenderSystem(World& world);
    ~RenderSystem() override;
    int Order() const override { return 0; }  // interface drawing runs after (higher order)
    void RenderPhase(World& world) override;

    RenderBackend& backend() { return *backend_; }
    // Draw somewhere else (tests); null returns to the display's or the null backend.
    void SetBackend(RenderBackend* backend);
    Painter& painter() { return painter_; }
    // The backend as a recorder when it is the null one (headless, tests).
    NullBackend* recorder();
    // Off: nothing is built or sent to the backend (a headless run, where
    // nobody looks), while the view notifications come out exactly as when
    // drawing: they depend on the renderers' bounds only.
    void SetDrawing(bool on) { drawing_ = on; }
    // The main camera is drawn from this view instead of its own (a free
    // camera for level making); what the game sees, the view notifications,
    // still comes from the camera's own view. Null returns to it.
    void SetViewOverride(const ViewProjection* view);
    const ViewProjection* viewOverride() const { return hasOverride_ ? &override_ : nullptr; }
    bool drawing() const { return drawing_; }

    Camera* mainCamera() const;
    const std::vector<Camera*>& cameras() const { return cameras_; }
    size_t rendererCount() const { return renderers_.size(); }
    int drawnLastFrame() const { return drawn_; }
    // Index in the project's "render.sortingLayers" (default Background, Default, Foreground).
    int SortingLayerIndex(const std::string& name);

    void Add(Renderer& r);
    void Remove(Renderer& r);
    void Add(Camera& c);
    void Remove(Camera& c);

private:
    void DrawCamera(Camera& cam);
    void DrawView(Camera& cam, const ViewProjection& view, bool markSeen);
    void SeeCamera(Camera& cam);
    void SendViewCalls();
    std::unique_ptr<NullBackend> null_;
    RenderBackend* backend_;
    DrawBatch batch_;
    DrawBatch bloom_;
    Painter painter_;
    std::vector<Renderer*> renderers_;
    std::vector<Renderer*> sorted_;
    std::vector<Camera*> cameras_;
    std::vector<std::pair<Ref<Renderer>, bool>> viewCalls_;
    std::vector<std::string> layers_;
    std::vector<std::string> unknownLayers_;
    uint64_t nextSeq_ = 0;
    int drawn_ = 0;
    bool drawing_ = true;
    bool hasOverride_ = false;
    ViewProjection override_;
};

}  // namespace engine
