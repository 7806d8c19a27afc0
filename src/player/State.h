#pragma once
// Base of the mech's movement states. The controller holds exactly one and
// forwards its frame, physics-step and after-frame calls to it; a switch
// replaces the state object whole (VorlanControl::SetState).
#include <memory>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace vorlan {

class VorlanControl;

class State {
public:
    explicit State(VorlanControl& character) : character(&character) {}
    virtual ~State() = default;
    State(const State&) = delete;
    State& operator=(const State&) = delete;

    // In slot order.
    virtual void Tick() = 0;       // once per frame
    virtual void FixedTick() = 0;  // once per physics step
    virtual void LateTick() = 0;   // once after all frame updates
    virtual void OnStateEnter() {}
    virtual void OnStateExit() {}

    // The class name; the mech's object is renamed "Vorlan - " + this.
    virtual std::string_view Name() const = 0;

    // The mech this state drives. The controller owns the state, so it
    // outlives it.
    VorlanControl* character;
};

// A state that runs routines keeps their host (always the controller).
class RoutineState : public State {
public:
    using State::State;
    void monoParser(engine::Component* host) { mono = host; }
    engine::Ref<engine::Component> mono;
};

using StatePtr = std::shared_ptr<State>;

}  // namespace vorlan
