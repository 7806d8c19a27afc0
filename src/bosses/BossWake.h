#pragma once
// Wakes a boss fight when the mech walks in: the first collider tagged
// "Player" to enter its trigger activates `wake` and starts `music` (if
// set) on the music player. Later entries do nothing.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace engine {
class Collider2D;
}

namespace vorlan {

class BossWake : public engine::Component {
public:
    std::vector<engine::ObjectRef> wake;
    std::string music;
    bool woken = false;

    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void Wake();
};

}  // namespace vorlan
