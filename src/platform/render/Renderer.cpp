/*
 * Registers a renderer with the RenderSystem while it is enabled and resolves its material on
 * demand. Drawing reads instance_ if there is one, otherwise shared_, which is looked up by name
 * on first use.
 */
#include "Renderer.h"

#include "RenderSystem.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"

namespace engine {

namespace {
const auto reg = RegisterType<Renderer>("Renderer")
                     .Field("sortingLayer", &Renderer::sortingLayer)
                     .Field("sortingOrder", &Renderer::sortingOrder)
                     .Field("material", &Renderer::materialName);
}

// Registration and visibility are not copied; the new renderer joins the system in its own
// OnEnable.
Renderer::Renderer(const Renderer& o)
    : Component(o), sortingLayer(o.sortingLayer), sortingOrder(o.sortingOrder),
      materialName(o.materialName), shared_(o.instance_ ? o.instance_ : o.shared_) {}

bool Renderer::drawingOn() const { return !system_ || system_->drawing(); }

Renderer::~Renderer() {
    if (system_) system_->Remove(*this);
}

// Looked up late because DefaultMaterialName is virtual. Once shared_ is set, changes to
// materialName have no effect.
Material& Renderer::sharedMaterial() {
    if (!shared_) {
        std::string n = materialName.empty() ? DefaultMaterialName() : materialName;
        shared_ = Material::Shared(n);
    }
    return *shared_;
}

Material& Renderer::material() {
    if (!instance_) instance_ = std::make_shared<Material>(sharedMaterial());
    return *instance_;
}

// The own copy must go, or activeMaterial would keep returning it. A null m brings back the lookup
// by name.
void Renderer::SetSharedMaterial(std::shared_ptr<Material> m) {
    shared_ = std::move(m);
    instance_.reset();
}

const Material& Renderer::activeMaterial() { return instance_ ? *instance_ : sharedMaterial(); }

float Renderer::SortDepth() const { return transform().position().z; }

void Renderer::OnEnable() { world().GetSubsystem<RenderSystem>().Add(*this); }

void Renderer::OnDisable() {
    // Hidden by deactivation: no view calls; a later enable starts unseen.
    visible_ = false;
    if (system_) system_->Remove(*this);
}

}  // namespace engine
