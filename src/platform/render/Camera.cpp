/*
 * Enters a camera into the render system while it is enabled, and gathers its transform, lens
 * fields and output size into a ViewProjection. The coordinate conversions go through that value.
 */
#include "Camera.h"

#include "RenderSystem.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"

namespace engine {

namespace {
const auto reg = RegisterType<Camera>("Camera")
                     .Field("fieldOfView", &Camera::fieldOfView)
                     .Field("orthographic", &Camera::orthographic)
                     .Field("orthographicSize", &Camera::orthographicSize)
                     .Field("nearClipPlane", &Camera::nearClipPlane)
                     .Field("backgroundColor", &Camera::backgroundColor)
                     .Field("depth", &Camera::depth);
}

// Null when there is no current world or it has no render system.
Camera* Camera::main() {
    World* w = World::Current();
    auto* rs = w ? w->FindSubsystem<RenderSystem>() : nullptr;
    return rs ? rs->mainCamera() : nullptr;
}

int Camera::pixelWidth() const { return world().GetSubsystem<RenderSystem>().backend().width(); }
int Camera::pixelHeight() const { return world().GetSubsystem<RenderSystem>().backend().height(); }

// Built afresh on each call, so it follows the transform, the fields and the backend's size
// without any cached state.
ViewProjection Camera::View() const {
    ViewProjection v;
    v.position = transform().position();
    v.rotation = transform().rotation();
    v.fieldOfView = fieldOfView;
    v.orthographic = orthographic;
    v.orthographicSize = orthographicSize;
    v.nearClip = nearClipPlane;
    v.width = static_cast<float>(pixelWidth());
    v.height = static_cast<float>(pixelHeight());
    return v;
}

void Camera::OnEnable() { world().GetSubsystem<RenderSystem>().Add(*this); }
void Camera::OnDisable() {
    // The render system may be absent here, in which case there is no list to leave.
    if (auto* rs = world().FindSubsystem<RenderSystem>()) rs->Remove(*this);
}

}  // namespace engine
