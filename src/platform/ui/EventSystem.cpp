/*
 * Turns queued pointer and navigation events into calls on interface objects. Feed only queues;
 * Process drains the pointers first, then navigation. A pointer event is hit-tested for a target
 * and passed to the press, drag, release and hover steps, whose state is kept per pointer id
 * between passes, while one selection is shared by pointers and navigation. Handlers may feed
 * events, move the selection or disable the component in mid-pass, and the loops and storage allow
 * for that.
 */
#include "EventSystem.h"

#include <algorithm>

#include "Button.h"
#include "RectTransform.h"
#include "Selectable.h"
#include "UISystem.h"
#include "UiDispatch.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"

namespace engine {

namespace {
// Also the capacity OnEnable reserves for pointers_. Keep the two equal: HandlePointer holds a
// reference into the vector while handlers run, and growth would leave it dangling.
constexpr size_t kMaxPointers = 32;

// Y grows upward here. Commands that are not directions give a zero vector, with which Neighbour
// finds nothing.
Vec2 NavDirection(NavCommand c) {
    switch (c) {
        case NavCommand::Up: return {0, 1};
        case NavCommand::Down: return {0, -1};
        case NavCommand::Left: return {-1, 0};
        case NavCommand::Right: return {1, 0};
        default: return {};
    }
}

Vec2 CentreOf(const Selectable& s) {
    auto* rt = s.gameObject().GetComponent<RectTransform>();
    return rt ? rt->screenRect().center() : Vec2{};
}

bool Usable(const Selectable* s) { return s && s->IsInteractable() && s->navigable; }

// The candidate most in the direction and nearest: largest dot / distance².
Selectable* Neighbour(const std::vector<Ref<Selectable>>& all, const Selectable& from, Vec2 dir) {
    Vec2 c = CentreOf(from);
    Selectable* best = nullptr;
    float bestScore = 0;
    for (const Ref<Selectable>& r : all) {
        Selectable* s = r.get();
        if (s == &from || !Usable(s)) continue;
        Vec2 v = CentreOf(*s) - c;
        float dot = Vec2::Dot(dir, v);
        // Drops candidates behind or exactly to the side, and those with the same centre, which
        // would otherwise divide by zero below.
        if (dot <= 1e-3f) continue;
        // Moving right, a centre at offset (100, 0) scores 100/10000 = 0.01 and one at (100, 100)
        // scores 100/20000 = 0.005, so the straight one wins. On a tie the earlier candidate
        // stays.
        float score = dot / v.SqrLength();
        if (score > bestScore) {
            bestScore = score;
            best = s;
        }
    }
    return best;
}
}  // namespace

void EventSystem::Feed(const PointerEvent& e) {
    // A NaN or infinite position would spoil the hit test and the next event's delta.
    if (!math::IsFinite(e.position)) return;
    pendingPointers_.push_back(e);
}

void EventSystem::Feed(const NavEvent& e) { pendingNav_.push_back(e); }

void EventSystem::SetSelected(Object* o) {
    Object* old = selected_.get();
    if (old == o) return;
    if (old)
        if (auto* s = old->GetComponent<Selectable>()) s->SetSelected(false);
    // Set between the two notifications, so the newly selected widget already finds itself in
    // selected() when it is told.
    selected_ = o;
    if (o)
        if (auto* s = o->GetComponent<Selectable>()) s->SetSelected(true);
}

const EventSystem::PointerState* EventSystem::FindState(int id) const {
    for (const auto& s : pointers_)
        if (s.id == id) return &s;
    return nullptr;
}

// Finds the state for an id or adds one. Null means the list is full and the event is to be
// dropped; the warning is given once, not per event.
EventSystem::PointerState* EventSystem::StateFor(int id) {
    for (auto& s : pointers_)
        if (s.id == id) return &s;
    if (pointers_.size() >= kMaxPointers) {
        if (!warnedPointers_) log::Warn("interface: more than ", kMaxPointers, " pointers at once; extra ignored");
        warnedPointers_ = true;
        return nullptr;
    }
    PointerState& s = pointers_.emplace_back();
    s.id = id;
    return &s;
}

bool EventSystem::IsPointerOverUI(int id) const {
    const PointerState* s = FindState(id);
    return s && s->over;
}

bool EventSystem::IsPointerDown(int id) const {
    const PointerState* s = FindState(id);
    return s && s->down;
}

void EventSystem::Process(UISystem& ui) {
    // Lifted fingers are removed only now, so queries made after the last pass could still see
    // them. No handler is running, so no reference into the vector is in use.
    pointers_.erase(std::remove_if(pointers_.begin(), pointers_.end(),
                                   [](const PointerState& s) { return s.ended; }),
                    pointers_.end());
    // By index and by value: handlers may feed more events.
    for (size_t i = 0; i < pendingPointers_.size() && isActiveAndEnabled(); ++i) {
        PointerEvent e = pendingPointers_[i];
        HandlePointer(ui, e);
    }
    // Events left over because a handler disabled the component are dropped, not carried into a
    // later pass.
    pendingPointers_.clear();
    for (size_t i = 0; i < pendingNav_.size() && isActiveAndEnabled(); ++i) {
        NavCommand c = pendingNav_[i].command;
        HandleNav(ui, c);
    }
    pendingNav_.clear();
}

void EventSystem::HandlePointer(UISystem& ui, const PointerEvent& e) {
    PointerState* sp = StateFor(e.pointerId);
    if (!sp) return;
    PointerState& s = *sp;
    Vec2 prev = s.position;
    s.position = e.position;
    Object* hit = ui.HitTest(e.position);
    // Taken from the hit itself, not from the target, so an object that yields no pointer target
    // still counts as interface.
    s.over = hit != nullptr;
    Object* target = PointerTargetOf(hit);
    // The press fields describe the press before this event; PointerDown overwrites them with the
    // new one.
    PointerEventData d{e.pointerId, e.position, s.pressPosition, e.position - prev, s.pressTarget.get()};
    switch (e.phase) {
        case PointerPhase::Down: PointerDown(s, target, d); break;
        case PointerPhase::Move:
            UpdateHover(s, target, d);
            if (s.down) {
                // Any move event counts, with no minimum distance, so a press that moves and is
                // released on the same object gets both OnEndDrag and OnPointerClick.
                s.moved = true;
                SendPointer(s.pressTarget.get(), [&](PointerHandler& h) { h.OnDrag(d); });
            }
            break;
        case PointerPhase::Up: PointerUp(s, target, d); break;
    }
}

void EventSystem::PointerDown(PointerState& s, Object* target, PointerEventData& d) {
    if (s.down) PointerUp(s, nullptr, d);  // a lost up: release the old press first
    // The release above marks a finger as ended; left set, the new press would be erased at the
    // start of the next pass.
    s.ended = false;
    UpdateHover(s, target, d);
    s.down = true;
    s.moved = false;
    s.pressPosition = d.position;
    s.pressTarget = target;
    d.pressPosition = d.position;
    d.pressTarget = target;
    SendPointer(target, [&](PointerHandler& h) { h.OnPointerDown(d); });
    // A press on anything else leaves the selection where it was.
    if (target)
        if (auto* sel = target->GetComponent<Selectable>(); sel && sel->IsInteractable()) SetSelected(target);
}

void EventSystem::PointerUp(PointerState& s, Object* target, PointerEventData& d) {
    if (s.down) {
        Object* pressed = s.pressTarget.get();
        // The press is cleared before handlers run, so one that asks IsPointerDown gets false. The
        // local pointer keeps the target for the calls below.
        s.down = false;
        s.pressTarget = nullptr;
        SendPointer(pressed, [&](PointerHandler& h) { h.OnPointerUp(d); });
        if (s.moved) SendPointer(pressed, [&](PointerHandler& h) { h.OnEndDrag(d); });
        // A click needs the release on the object that took the press: down on one and up on
        // another gives the first OnPointerUp and no click.
        if (pressed && pressed == target)
            SendPointer(pressed, [&](PointerHandler& h) { h.OnPointerClick(d); });
    }
    // A finger leaves the interface when it lifts; the mouse stays where it is.
    if (s.id != kMousePointerId) {
        UpdateHover(s, nullptr, d);
        s.ended = true;
    } else {
        UpdateHover(s, target, d);
    }
}

void EventSystem::UpdateHover(PointerState& s, Object* target, const PointerEventData& d) {
    Object* old = s.hoverTarget.get();
    if (old == target) return;
    // Stored before the calls, so the state is current when the exit and then the enter handlers
    // run.
    s.hoverTarget = target;
    SendPointer(old, [&](PointerHandler& h) { h.OnPointerExit(d); });
    SendPointer(target, [&](PointerHandler& h) { h.OnPointerEnter(d); });
}

// Prefers the configured object, then the first usable selectable in the interface's own order;
// null when there is none.
Selectable* EventSystem::FirstUsable(UISystem& ui) const {
    if (Object* f = firstSelected.get())
        if (auto* s = f->GetComponent<Selectable>(); Usable(s)) return s;
    for (const Ref<Selectable>& r : ui.selectables())
        if (Selectable* s = r.get(); Usable(s)) return s;
    return nullptr;
}

void EventSystem::HandleNav(UISystem& ui, NavCommand c) {
    if (c == NavCommand::Cancel) {
        // One panel back a press: the topmost back button shown, else the scene's back action.
        const auto& all = ui.selectables();
        for (auto it = all.rbegin(); it != all.rend(); ++it) {
            // The cast also gives null for an empty ref, so it needs no test of its own.
            auto* b = dynamic_cast<Button*>(it->get());
            if (b && b->back && b->IsInteractable()) {
                b->Press();
                return;
            }
        }
        InvokeAll(onCancel);
        cancelled.Fire();
        return;
    }
    Object* cur = selected_.get();
    Selectable* s = cur ? cur->GetComponent<Selectable>() : nullptr;
    // Also true when the selected object has become unusable: the command is then spent on
    // choosing a new start.
    if (!Usable(s)) {
        // The first command only shows where the selection starts.
        if (Selectable* f = FirstUsable(ui)) SetSelected(&f->gameObject());
        return;
    }
    if (c == NavCommand::Submit) {
        s->OnSubmit();
        return;
    }
    // True means the widget used the direction itself, so the selection stays.
    if (s->OnMove(c)) return;
    if (Selectable* n = Neighbour(ui.selectables(), *s, NavDirection(c))) SetSelected(&n->gameObject());
}

void EventSystem::OnEnable() {
    // Input queued or held before the component was disabled must not act on the newly shown
    // interface.
    pointers_.clear();
    pendingPointers_.clear();
    pendingNav_.clear();
    pointers_.reserve(kMaxPointers);
    pendingPointers_.reserve(64);
    pendingNav_.reserve(16);
    world().GetSubsystem<UISystem>().SetEventSystem(this);
    // A screen opens on its first button, so the first Enter or A acts.
    if (Object* f = firstSelected.get()) SetSelected(f);
}

void EventSystem::OnDisable() {
    // Vectors are kept: this may run in the middle of Process.
    if (auto* ui = world().FindSubsystem<UISystem>()) ui->ClearEventSystem(this);
}

static const auto eventSystemReg = RegisterType<EventSystem>("EventSystem")
    .Field("firstSelected", &EventSystem::firstSelected)
    .Field("onCancel", &EventSystem::onCancel);

}  // namespace engine
