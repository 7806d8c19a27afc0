#pragma once
// A world stepped in fixed frames, with objects made in code whose
// components get their editor values before they wake.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/InputEvent.h"

namespace vorlan::scenerytest {

using engine::Color;
using engine::Vec2;
using engine::Vec3;

inline constexpr float kFrame = 0.02f;

struct SceneryFixture : ::testing::Test {
    engine::World world;
    engine::Input input;

    void SetUp() override {
        world.MakeCurrent();
        world.SetAssetRoot(VORLAN_ASSETS);
        world.time().fixedDeltaTime = kFrame;
        input.MakeCurrent();
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            input.BeginFrame();
            input.EndEvents(kFrame);
            world.Frame(kFrame);
        }
    }
    // One frame in which `k` goes down (it stays held until Release).
    void Press(engine::Key k, bool down = true) {
        input.BeginFrame();
        input.Apply(engine::InputEvent::MakeKey(k, down));
        input.EndEvents(kFrame);
        world.Frame(kFrame);
    }
    // Steps until game time has reached `seconds` (within half a frame).
    void StepTo(float seconds) {
        while (Now() + kFrame * 0.5f < seconds) Step();
    }
    float Now() const { return static_cast<float>(const_cast<engine::World&>(world).time().time); }

    // An inactive object with a T set up by `edit`, then activated.
    template <class T>
    T* Make(const std::string& name, const std::function<void(engine::Object&, T&)>& edit = {},
            engine::Transform* parent = nullptr) {
        engine::Object* o = world.CreateObject(name, parent);
        o->SetActive(false);
        T* t = o->AddComponent<T>();
        if (edit) edit(*o, *t);
        o->SetActive(true);
        return t;
    }
};

inline void ExpectColor(Color got, Color want, float eps = 1e-4f) {
    EXPECT_NEAR(got.r, want.r, eps);
    EXPECT_NEAR(got.g, want.g, eps);
    EXPECT_NEAR(got.b, want.b, eps);
    EXPECT_NEAR(got.a, want.a, eps);
}
inline void ExpectVec(Vec3 got, Vec3 want, float eps = 1e-4f) {
    EXPECT_NEAR(got.x, want.x, eps);
    EXPECT_NEAR(got.y, want.y, eps);
    EXPECT_NEAR(got.z, want.z, eps);
}

}  // namespace vorlan::scenerytest
