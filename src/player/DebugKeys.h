#pragma once
// Desktop debug keys, read by the controller each unpaused frame: X switches
// guns, R reloads the scene, B charges the special, V deals a lethal hit.
#include "platform/core/World.h"
#include "platform/input/Input.h"

namespace vorlan::controls {

inline constexpr int kDebugDamage = 1000;
inline constexpr float kDebugChargeRate = 2;  // special charge per second with B

template <class C>
void DebugKeys(C& c, float dt) {
    using engine::Input;
    using engine::Key;
    if (Input::GetKeyDown(Key::X)) c.ChangeGun();
    if (Input::GetKey(Key::R)) {
        engine::World& w = c.world();
        w.LoadScene(w.activeSceneName());
    }
    if (Input::GetKey(Key::B)) {
        if (c.special1Timer < 1) c.special1Timer += kDebugChargeRate * dt;
        else c.special1Timer = 1;
    }
    if (Input::GetKey(Key::V)) c.ApplyDamage(kDebugDamage);
}

}  // namespace vorlan::controls
