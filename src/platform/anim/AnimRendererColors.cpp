#include "AnimRendererColors.h"

#include "platform/anim/AnimColorAccess.h"
#include "platform/core/Object.h"
#include "platform/render/Renderer.h"

namespace engine {

namespace {

bool GetColor(Object& o, const std::string& prop, Color& out) {
    for (const auto& c : o.components())
        if (auto* r = dynamic_cast<Renderer*>(c.get()); r && r->activeMaterial().HasColor(prop)) {
            out = r->activeMaterial().GetColor(prop);
            return true;
        }
    return false;
}

void SetColor(Object& o, const std::string& prop, const Color& value) {
    for (const auto& c : o.components()) {
        auto* r = dynamic_cast<Renderer*>(c.get());
        // An unchanged colour is not written: writes make renderers re-tint.
        if (!r || (r->activeMaterial().HasColor(prop) && r->activeMaterial().GetColor(prop) == value)) continue;
        r->material().SetColor(prop, value);
    }
}

// Each renderer tints its own copy of its material: made when the rig is
// bound, not in the frame a clip first tints it.
void Prepare(Object& o, const std::string& prop) {
    for (const auto& c : o.components())
        if (auto* r = dynamic_cast<Renderer*>(c.get()); r && r->activeMaterial().HasColor(prop)) r->material();
}

}  // namespace

void AnimRendererColors::InstallIfNone() {
    if (!AnimColorAccess::installed()) AnimColorAccess::Install(&GetColor, &SetColor, &Prepare);
}

}  // namespace engine
