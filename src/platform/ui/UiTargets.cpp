/*
 * Walks the draw list and keeps the visible rect of each object that would take a press.
 * PointerTargetOf is asked twice: for the owner of the drawn graphic, and for whoever a tap at
 * that spot would reach.
 */
#include "UiTargets.h"

#include <algorithm>

#include "Graphic.h"
#include "Selectable.h"
#include "UISystem.h"
#include "UiDispatch.h"
#include "platform/core/World.h"

namespace engine {

void CollectTapTargets(const World& world, const UISystem& ui, std::vector<UiRect>& out) {
    out.clear();
    std::vector<const Object*> seen;
    UiRect screen{0, 0, ui.screenSize().x, ui.screenSize().y};
    for (const UiDrawCommand& c : ui.drawList().commands()) {
        if (c.kind == UiDrawKind::PushClip || c.kind == UiDrawKind::PopClip) continue;
        Object* drawn = world.ResolveObject(c.source);
        if (!drawn) continue;
        auto* g = drawn->GetComponent<Graphic>();
        if (!g || !g->raycastTarget || !g->isActiveAndEnabled()) continue;
        Object* target = PointerTargetOf(drawn);
        // Several graphics can lead to one handler; the first to pass every test supplies its
        // rect.
        if (!target || std::find(seen.begin(), seen.end(), target) != seen.end()) continue;
        if (auto* s = target->GetComponent<Selectable>(); s && !s->IsInteractable()) continue;
        // Clipping comes first because the tap below is tried at the centre of what remains.
        UiRect r = c.rect.Intersect(c.clip).Intersect(screen);
        if (r.w <= 0 || r.h <= 0) continue;
        // Covered by something else that takes the tap (a menu over the HUD).
        if (PointerTargetOf(ui.HitTest(r.center())) != target) continue;
        seen.push_back(target);
        out.push_back(r);
    }
}

}  // namespace engine
