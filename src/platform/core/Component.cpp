/*
 * Forwards a component's routines, timed calls and enable changes to the world, which it reaches
 * through its object. Named operations are looked up in the component's type record instead.
 */
#include "Component.h"

#include "Object.h"
#include "World.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const { return object_->transform(); }
World& Component::world() const { return object_->world(); }

void Component::SetEnabled(bool e) {
    if (enabled_ == e) return;
    enabled_ = e;
    // The flag is stored before this test, so a change made before Awake or on an inactive object
    // is remembered without the world being told.
    if (!object_ || !object_->activeInHierarchy() || !awoken_ || destroyed_) return;
    if (e) world().EnableComponent(*this);
    else world().DisableComponent(*this, false);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && object_ && object_->activeInHierarchy() && !destroyed_;
}

// This and the timed calls below go through object_, which starts out null, so the component must
// be attached to an object first.
RoutineHandle Component::StartRoutine(Routine r) { return world().StartRoutine(*this, std::move(r)); }
void Component::StopRoutine(RoutineHandle h) { world().StopRoutine(*this, h); }
void Component::StopAllRoutines() { world().StopAllRoutines(*this); }
bool Component::IsRoutineRunning(RoutineHandle h) const { return world().IsRoutineRunning(h); }

void Component::Invoke(std::string_view op, float delay, const Value& arg) {
    world().Invoke(*this, op, delay, 0, false, arg);
}
void Component::InvokeRepeating(std::string_view op, float delay, float period) {
    world().Invoke(*this, op, delay, period, true, {});
}
void Component::CancelInvoke(std::string_view op) { world().CancelInvoke(*this, op); }
void Component::CancelInvoke() { world().CancelInvoke(*this, {}); }
bool Component::IsInvoking(std::string_view op) const { return world().IsInvoking(*this, op); }
bool Component::IsInvoking() const { return world().IsInvoking(*this, {}); }

// True means the operation was found and called; it says nothing of its outcome.
bool Component::Call(std::string_view op, const Value& arg) {
    const OpInfo* info = type_ ? type_->FindOp(op) : nullptr;
    if (!info) return false;
    info->call(*this, arg);
    return true;
}

}  // namespace engine
