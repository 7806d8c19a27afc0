/*
 * Gives the input tests one way to run a frame and to build the bindings and key events that go
 * into it. Events have to be applied between BeginFrame and EndEvents, and Step keeps that order.
 */
#pragma once
// Steps an Input through scripted frames for the tests.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/input/Input.h"

namespace inputtest {
using namespace engine;

constexpr float kFrame = 0.1f;

inline void Step(Input& in, const std::vector<InputEvent>& events, float dt = kFrame) {
    in.BeginFrame();
    for (const auto& e : events) in.Apply(e);
    in.EndEvents(dt);
}

inline std::string Fixture(const std::string& name) {
    return std::string(INPUT_FIXTURES) + "/" + name;
}

// A fixture that does not load fails the calling test but does not stop it.
inline InputBindings DefaultBindings() {
    InputBindings b;
    EXPECT_TRUE(b.MergeFile(Fixture("default_bindings.json")));
    EXPECT_NE(b.FindButton("Jump"), nullptr);
    return b;
}

inline InputEvent Down(Key k) {
    return InputEvent::MakeKey(k, true);
}
inline InputEvent Up(Key k) {
    return InputEvent::MakeKey(k, false);
}

}  // namespace inputtest
