/*
 * Walks each canvas tree depth first to compute rects, collect raycast targets and navigable
 * widgets, and optionally fill the draw list. Layout runs in the input phase, so the event system
 * works on current rects, and again in the render phase, so changes made in between are drawn.
 * Each run refills the hit and selectable lists. Visiting order matters throughout: what is
 * visited later is drawn later and wins a hit. Hits are held by handle, so HitTest checks them
 * again before use.
 */
#include "UISystem.h"

#include <algorithm>

#include "Canvas.h"
#include "EventSystem.h"
#include "Graphic.h"
#include "LayoutGroup.h"
#include "RectTransform.h"
#include "Selectable.h"
#include "platform/core/Log.h"

namespace engine {

struct UISystem::Pass {
    Canvas* canvas;
    UiBuildContext* ctx;  // null when only laying out
    float scale;
};

UISystem::UISystem(World& world) : world_(&world) {
    canvases_.reserve(16);
    hits_.reserve(512);
    selectables_.reserve(128);
}

void UISystem::SetScreenSize(Vec2 px) {
    // Written as a negated test so that NaN, which fails each comparison, is rejected too.
    if (!(px.x >= 1 && px.y >= 1 && px.x < 1e6f && px.y < 1e6f)) {
        log::Warn("interface: screen size ", px.x, "x", px.y, " is not usable; keeping ", screen_.x,
                  "x", screen_.y);
        return;
    }
    screen_ = px;
}

void UISystem::InputPhase(World&) {
    Layout(false);
    if (EventSystem* e = eventSystem_.get()) e->Process(*this);
}

void UISystem::RenderPhase(World&) { Layout(drawListWanted_); }

void UISystem::Feed(const PointerEvent& e) {
    if (EventSystem* es = eventSystem_.get()) es->Feed(e);
}

void UISystem::Feed(const NavEvent& e) {
    if (EventSystem* es = eventSystem_.get()) es->Feed(e);
}

bool UISystem::IsPointerOverUI(int id) const {
    EventSystem* es = eventSystem_.get();
    return es && es->IsPointerOverUI(id);
}

EventSystem* UISystem::eventSystem() const { return eventSystem_.get(); }

void UISystem::SetEventSystem(EventSystem* e) { eventSystem_ = e; }

void UISystem::ClearEventSystem(EventSystem* e) {
    // A system that has already been replaced must not clear its successor.
    if (eventSystem_.get() == e) eventSystem_ = nullptr;
}

void UISystem::AddCanvas(Canvas& c) {
    // Removing first keeps a canvas from being listed twice; it rejoins at the end, after others
    // of equal sortOrder.
    RemoveCanvas(c);
    canvases_.emplace_back(&c);
}

// Gone canvases are dropped here too: a handle outlives what it names.
void UISystem::RemoveCanvas(Canvas& c) {
    canvases_.erase(std::remove_if(canvases_.begin(), canvases_.end(),
                                   [&](const Ref<Canvas>& r) { return !r || r.get() == &c; }),
                    canvases_.end());
}

// Insertion sort: stable, allocation-free, and the list is short and mostly sorted.
void UISystem::SortCanvases() {
    for (size_t i = 1; i < canvases_.size(); ++i)
        for (size_t j = i; j > 0 && canvases_[j - 1]->sortOrder > canvases_[j]->sortOrder; --j)
            std::swap(canvases_[j - 1], canvases_[j]);
}

void UISystem::Layout(bool draw) {
    if (!assets_ && fileAssets_.root() != world_->assetRoot()) fileAssets_.SetRoot(world_->assetRoot());
    hits_.clear();
    selectables_.clear();
    // A layout without drawing leaves the last draw list as it was.
    if (draw) drawList_.Clear();
    // Must come before SortCanvases, which dereferences each handle.
    canvases_.erase(std::remove_if(canvases_.begin(), canvases_.end(), [](const Ref<Canvas>& r) { return !r; }),
                    canvases_.end());
    SortCanvases();
    UiRect screenClip{0, 0, screen_.x, screen_.y};
    for (const Ref<Canvas>& ref : canvases_) {
        Canvas* c = ref.get();
        Object& o = c->gameObject();
        Transform* parent = o.transform().parent();
        // A canvas inside another is laid out as part of it.
        if (parent && parent->gameObject().GetComponentInParent<Canvas>()) continue;
        c->UpdateScale(screen_);
        UiBuildContext ctx{drawList_, measurer(), assets_ ? *assets_ : fileAssets_, screenClip, c->scaleFactor()};
        Pass p{c, draw ? &ctx : nullptr, c->scaleFactor()};
        UiRect full{0, 0, c->size().x, c->size().y};
        if (auto* rt = o.GetComponent<RectTransform>()) rt->SetComputed(full, c);
        Visit(p, o, full, screenClip);
    }
}

void UISystem::Visit(Pass& p, Object& o, const UiRect& parent, UiRect clip) {
    RectTransform* rt = nullptr;
    Selectable* sel = nullptr;
    LayoutGroup* layout = nullptr;
    bool mask = false;
    bool isCanvasRoot = &o == &p.canvas->gameObject();
    // Roles are gathered first, because the rect and the widget's tint have to be settled before
    // the graphics are drawn, whatever the component order.
    for (const auto& c : o.components()) {
        auto* u = dynamic_cast<UiBehaviour*>(c.get());
        if (!u) continue;
        switch (u->role()) {
            case UiRole::Rect: rt = static_cast<RectTransform*>(u); break;
            case UiRole::Selectable: if (u->enabled()) sel = static_cast<Selectable*>(u); break;
            case UiRole::Layout: if (u->enabled()) layout = static_cast<LayoutGroup*>(u); break;
            case UiRole::Mask: mask = mask || u->enabled(); break;
            case UiRole::Graphic: break;
        }
    }
    // An object without a rect passes its parent's on to its children.
    UiRect own = parent;
    if (rt && !isCanvasRoot) rt->Compute(parent, p.canvas);
    if (rt) own = rt->canvasRect();
    if (sel) {
        sel->Refresh();
        if (sel->navigable) selectables_.push_back(sel);
    }
    UiRect screen{own.x * p.scale, own.y * p.scale, own.w * p.scale, own.h * p.scale};
    for (const auto& c : o.components()) {
        auto* u = dynamic_cast<UiBehaviour*>(c.get());
        if (!u || u->role() != UiRole::Graphic || !u->enabled()) continue;
        auto* g = static_cast<Graphic*>(u);
        if (p.ctx) {
            p.ctx->clip = clip;
            g->Draw(*p.ctx, screen);
        }
        if (g->raycastTarget) hits_.push_back({g, screen, clip});
    }
    // The clip narrows only now, so a mask limits its children but not the graphics on its own
    // object.
    if (mask) {
        clip = clip.Intersect(screen);
        if (p.ctx) {
            UiDrawCommand& c = p.ctx->list.Add(UiDrawKind::PushClip);
            c.rect = c.clip = clip;
            c.source = o.id();
        }
    }
    // Arrange sets the children's placement, which their own Visit then turns into rects, so it
    // has to run before the loop.
    if (layout) layout->Arrange(own, o.transform());
    const auto& children = o.transform().children();
    for (size_t i = 0; i < children.size(); ++i) {
        Object& child = children[i]->gameObject();
        if (child.activeSelf()) Visit(p, child, own, clip);
    }
    // Pops after the whole subtree, to pair with the PushClip above.
    if (mask && p.ctx) p.ctx->list.Add(UiDrawKind::PopClip).source = o.id();
}

Object* UISystem::HitTest(Vec2 pt) const {
    // Goes backwards, since the last hit recorded was drawn on top; with no hits the loop ends at
    // once.
    for (size_t i = hits_.size(); i-- > 0;) {
        const Hit& h = hits_[i];
        if (!h.rect.Contains(pt) || !h.clip.Contains(pt)) continue;
        Graphic* g = h.graphic.get();
        // The graphic may have been destroyed, disabled or unmarked since the layout; the search
        // then goes on to what lies beneath.
        if (!g || !g->isActiveAndEnabled() || !g->raycastTarget) continue;
        return &g->gameObject();
    }
    return nullptr;
}

}  // namespace engine
