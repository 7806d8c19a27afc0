#pragma once
// Small components that write what happens to them into a shared journal.
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace enginetest {

using namespace engine;

inline std::vector<std::string>& Journal() {
    static std::vector<std::string> j;
    return j;
}

class Recorder : public Component {
public:
    std::string label = "r";
    void Awake() override { Journal().push_back(label + ".Awake"); }
    void OnEnable() override { Journal().push_back(label + ".OnEnable"); }
    void Start() override { Journal().push_back(label + ".Start"); }
    void FixedUpdate() override { Journal().push_back(label + ".FixedUpdate"); }
    void Update() override { Journal().push_back(label + ".Update"); }
    void LateUpdate() override { Journal().push_back(label + ".LateUpdate"); }
    void OnDisable() override { Journal().push_back(label + ".OnDisable"); }
    void OnDestroy() override { Journal().push_back(label + ".OnDestroy"); }
    void Ping() { Journal().push_back(label + ".Ping"); }
    void Say(const std::string& s) { Journal().push_back(label + ".Say:" + s); }
};

// A world with a fixed frame time; Step(n) runs n frames.
struct WorldFixture {
    World world;
    float dt = 1.0f / 50.0f;
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Frame(dt);
    }
};

}  // namespace enginetest
