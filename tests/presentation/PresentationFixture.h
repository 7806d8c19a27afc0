#pragma once
// A world with the loopback sound device and an empty settings store,
// stepped in fixed frames.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/World.h"
#include "platform/store/Prefs.h"

namespace vorlan::test {

inline constexpr float kFrame = 1.0f / 60;

struct PresentationFixture : ::testing::Test {
    engine::World world;
    engine::AudioSystem* sys = nullptr;

    void SetUp() override {
        engine::Prefs::DeleteAll();
        world.SetAssetRoot(VORLAN_ASSETS);
        world.time().fixedDeltaTime = 0.02f;
        sys = &world.GetSubsystem<engine::AudioSystem>();
        sys->Init(engine::AudioBackend::Loopback);
    }
    void TearDown() override { engine::Prefs::DeleteAll(); }

    void Step(int frames = 1, float dt = kFrame) {
        for (int i = 0; i < frames; ++i) world.Frame(dt);
    }
    // An object with an audio source and a T, given its editor values by
    // `edit` before either is created (the object starts inactive).
    template <class T, class Edit>
    T* Make(const std::string& name, float sourceVolume, Edit edit) {
        engine::Object* o = world.CreateObject(name);
        o->SetActive(false);
        auto* s = o->AddComponent<engine::AudioSource>();
        s->playOnAwake = false;
        s->volume = sourceVolume;
        s->loop = true;
        T* t = o->AddComponent<T>();
        edit(*t);
        o->SetActive(true);
        return t;
    }
    template <class T>
    T* Make(const std::string& name, float sourceVolume = 1) {
        return Make<T>(name, sourceVolume, [](T&) {});
    }
    std::vector<float> Hear(float seconds) {
        auto stereo = sys->RenderSeconds(seconds);
        std::vector<float> left(stereo.size() / 2);
        for (size_t i = 0; i < left.size(); ++i) left[i] = stereo[2 * i];
        return left;
    }
    static double Rms(const std::vector<float>& s, size_t from = 0) {
        double e = 0;
        size_t n = 0;
        for (size_t i = from; i < s.size(); ++i, ++n) e += double(s[i]) * s[i];
        return n ? std::sqrt(e / n) : 0;
    }
};

}  // namespace vorlan::test
