#pragma once
// The three-stop lift: boarded (or started by its StartElevator child) it
// raises its barriers (its first three children), rides to the middle stop
// 1 s later and waits there; the next StartMovement takes it on to the
// bottom, where it drops its barriers, hands the mech back to its own
// parent, puts `cinemaTest` on the mech and shows `stop`.
#include "platform/core/Component.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace vorlan {

class Elevator : public engine::Component {
public:
    bool goingToMiddle = false;
    bool goingToBottom = false;
    engine::Vec3 startPosition;
    engine::Vec3 endPosition;  // in data an offset from the start
    float timer = 0;
    float timey = 0.4f;  // legs per second
    bool moved = false;
    bool finished = false;
    engine::ObjectRef stop;
    engine::TemplateRef warningCanvas;
    engine::ObjectRef cinemaTest;

    static constexpr float kIdleTimer = 1000;
    static constexpr float kStartDelay = 1;
    static constexpr float kArrived = 0.00001f;
    static constexpr int kBarriers = 3;

    engine::Vec3 MiddleStop() const { return (startPosition + endPosition) * 0.5f; }

    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    void Triggered();
    void Started();
    void StartMovement();
    void PlayerDied();

private:
    void ShowBarriers(bool on);
};

// On a child of the lift: the mech entering its trigger starts the lift
// with a warning.
class StartElevator : public engine::Component {
public:
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};

}  // namespace vorlan
