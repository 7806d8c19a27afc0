#pragma once
// A world with a small arm rig, controllers built from JSON text, and a
// component that records the operations clip events call.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/anim/ClipParser.h"
#include "platform/anim/ControllerParser.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace animtest {

using namespace engine;

class EventLog : public Component {
public:
    std::vector<std::string> calls;
    void Mark(const Value& v) { calls.push_back("Mark:" + v.AsString()); }
    void Hit() { calls.push_back("Hit"); }
};

inline ClipPtr Clip(const std::string& name, const std::string& json) {
    return ClipParser::FromText(json, name + ".json", name);
}

// Clips are given as name -> JSON text.
inline ControllerPtr Controller(const std::string& json, const std::map<std::string, std::string>& clips,
                                const std::string& file = "test.controller.json") {
    ClipResolver resolve = [&](const std::string& n) -> ClipPtr {
        auto it = clips.find(n);
        return it == clips.end() ? nullptr : Clip(n, it->second);
    };
    return ControllerParser::FromText(json, file, "test", resolve);
}

// Rig
//  └ Body
//     └ ArmL (upper arm, 1 long)  └ Fore (1 long)  └ Hand
struct RigFixture {
    World world;
    float dt = 0.125f;  // exact in binary: frame sums hit key times exactly
    Object* rig = nullptr;
    Object* body = nullptr;
    Object* arm = nullptr;
    Object* fore = nullptr;
    Object* hand = nullptr;
    Animator* anim = nullptr;
    EventLog* events = nullptr;

    RigFixture() {
        world.time().maximumDeltaTime = 1;  // frames are not clamped below dt
        rig = world.CreateObject("Rig");
        body = world.CreateObject("Body", &rig->transform());
        arm = world.CreateObject("ArmL", &body->transform());
        fore = world.CreateObject("Fore", &arm->transform());
        hand = world.CreateObject("Hand", &fore->transform());
        fore->transform().SetLocalPosition({1, 0, 0});
        hand->transform().SetLocalPosition({1, 0, 0});
        anim = rig->AddComponent<Animator>();
        events = rig->AddComponent<EventLog>();
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Frame(dt);
    }
    static float ZDegrees(const Object* o) {
        float z = o->transform().localEulerAngles().z;
        return z > 180 ? z - 360 : z;
    }
};

}  // namespace animtest
