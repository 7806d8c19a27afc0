#pragma once
// A tiny level: the project's layers, tags and input names, long flat ground
// with its top at y = 0, a "Spawn" at the origin and one mech built the way
// the mech templates build it. Frames are 0.02 s with one physics step each;
// input is scripted as the app feeds it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/InputBindings.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CapsuleCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/store/Prefs.h"
#include "player/VorlanControl.h"

namespace vorlan::playertest {

using engine::Vec2;
using engine::Vec3;

inline constexpr float kFrame = 0.02f;
inline constexpr float kGravity = 9.81f;
inline constexpr float kMass = 1;  // what the mech templates carry

class PlayerFixture : public ::testing::Test {
protected:
    engine::World world;
    engine::Input input;
    VorlanControl* mech = nullptr;
    engine::Rigidbody2D* body = nullptr;

    void SetUp() override {
        world.MakeCurrent();
        world.SetAssetRoot(VORLAN_ASSETS);
        // The project's settings plus the friction-free "Mech" surface the
        // mech templates need, so walking runs at exactly the floor's speed.
        std::ifstream file(world.AssetPath("project.json"));
        nlohmann::json project = nlohmann::json::parse(file);
        project["physics"]["materials"]["Mech"] = {{"friction", 0}, {"bounciness", 0}};
        std::string err;
        ASSERT_TRUE(world.settings().LoadText(project.dump(), "project.json", err)) << err;
        world.time().fixedDeltaTime = kFrame;
        input.MakeCurrent();
        input.SetBindings(engine::InputBindings::Load(world.settings().Section("input"), "project.json", ""));
        std::string pattern = (std::filesystem::temp_directory_path() / "vorlan-player-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        ASSERT_TRUE(engine::Prefs::Open(StoreFile()));
        world.CreateObject("Spawn");
        Box("Ground", "Floor", {0, -5}, {400, 10});
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    std::string StoreFile() const { return dir_ + "/settings.json"; }

    static uint32_t Mask(const char* layer) { return 1u << engine::Layers::NameToLayer(layer); }

    // A static box; a trigger when `trigger`.
    engine::Object* Box(const char* name, const char* layer, Vec2 centre, Vec2 size, bool trigger = false,
                        float degrees = 0) {
        engine::Object* o = world.CreateObject(name);
        o->SetLayer(engine::Layers::NameToLayer(layer));
        o->transform().SetPosition({centre.x, centre.y, 0});
        o->transform().SetEulerAngles({0, 0, degrees});
        auto* box = o->AddComponent<engine::BoxCollider2D>();
        box->size = size;
        box->isTrigger = trigger;
        return o;
    }

    // The mech as its template is set up: body, capsule, controller. It
    // appears one unit above the spawn and is settled on the ground;
    // `dress` adds parts before the controller starts.
    void MakeMech(VorlanSize size, const std::function<void(engine::Object&)>& dress = {}) {
        engine::Object* o = world.CreateObject("Vorlan");
        o->SetTag("Player");
        o->SetLayer(engine::Layers::NameToLayer("Player"));
        body = o->AddComponent<engine::Rigidbody2D>();
        body->mass = kMass;
        body->constraints = engine::RigidbodyConstraints2D::FreezeRotation;
        auto* capsule = o->AddComponent<engine::CapsuleCollider2D>();
        capsule->sharedMaterial = "Mech";
        if (size == VorlanSize::Large) {
            capsule->size = {2.4f, 4.0f};
        } else {
            capsule->size = {1.3f, 3.0f};
            capsule->offset = {0, -0.5f};
        }
        mech = o->AddComponent<VorlanControl>();
        mech->myVorlanSize = size;
        mech->floorMask = Mask("Floor");
        if (dress) dress(*o);
        Step(50);
    }

    // Input for the next frame.
    void Key(engine::Key k, bool down) {
        Begin();
        input.Apply(engine::InputEvent::MakeKey(k, down));
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            Begin();
            input.EndEvents(kFrame);
            world.Frame(kFrame);
            begun_ = false;
        }
    }
    // Steps while `f` runs after each frame.
    template <class F>
    void StepWatching(int frames, F&& f) {
        for (int i = 0; i < frames; ++i) {
            Step();
            f();
        }
    }
    void Teleport(Vec2 at) {
        body->SetPosition(at);
        body->SetVelocity({0, 0});
        body->WakeUp();  // a resting body would not notice the zones it lands in
    }

    Vec3 Pos() const { return mech->transform().position(); }
    std::string StateName() const { return mech->currentState ? std::string(mech->currentState->Name()) : ""; }

private:
    void Begin() {
        if (begun_) return;
        input.BeginFrame();
        begun_ = true;
    }
    bool begun_ = false;
    std::string dir_;
};

}  // namespace vorlan::playertest
