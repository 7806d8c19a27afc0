#pragma once
// Base of everything the RenderSystem draws: draw order (sorting layer, order
// in layer, then depth far to near), a material, and the view notifications.
#include <memory>
#include <string>

#include "DrawContext.h"
#include "Material.h"
#include "platform/core/Component.h"

namespace engine {

class RenderSystem;

class Renderer : public Component {
public:
    Renderer() = default;
    Renderer(const Renderer& o);  // the copy shares the original's current material
    ~Renderer() override;

    std::string sortingLayer = "Default";
    int sortingOrder = 0;
    std::string materialName;  // empty: the renderer kind's default

    // This renderer's own material, copied from the shared one on first use:
    // writes through it change this renderer only.
    Material& material();
    // The material shared with every renderer that has not written its own.
    Material& sharedMaterial();
    void SetSharedMaterial(std::shared_ptr<Material> m);
    void SetMaterial(std::shared_ptr<Material> m) { SetSharedMaterial(std::move(m)); }
    // What drawing reads: the own copy if there is one, else the shared one.
    const Material& activeMaterial();
    bool hasOwnMaterial() const { return instance_ != nullptr; }

    bool isVisible() const { return visible_; }

    // Drawing interface for the RenderSystem
    virtual bool PixelBounds(const ViewProjection& view, PixelRect& out) = 0;
    virtual void Draw(DrawContext& ctx) = 0;
    virtual float SortDepth() const;
    virtual void Simulate(float /*dt*/) {}

    void OnEnable() override;
    void OnDisable() override;

protected:
    virtual std::string DefaultMaterialName() const { return "Default"; }
    // False in a run that draws nothing (headless).
    bool drawingOn() const;

private:
    friend class RenderSystem;
    std::shared_ptr<Material> shared_;
    std::shared_ptr<Material> instance_;
    RenderSystem* system_ = nullptr;
    int slot_ = -1;
    uint64_t seq_ = 0;
    int layerIndex_ = 0;
    float depth_ = 0;
    bool visible_ = false;
    bool seenThisFrame_ = false;
};

}  // namespace engine
