#pragma once
// A trigger in a level: the first time the mech walks in, the music fades out.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace vorlan {

class TurnOffMusic : public engine::Component {
public:
    bool used = false;

    void OnTriggerEnter2D(engine::Collider2D& other) override;
    // What an entering object does; the trigger callback forwards here.
    void Enter(engine::Object& other);
};

}  // namespace vorlan
