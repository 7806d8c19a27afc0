#pragma once
// The world of the flying-stage tests: the game's project settings, input
// bindings and templates, the level pools, a camera 15 units back, and the
// ship from its template, handed over (or left in its launch) on request.
// Frames are 1/50 s, one physics step each.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/GVars.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/InputBindings.h"
#include "platform/input/InputEvent.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/PhysicsWorld2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/store/Prefs.h"
#include "space/SpaceShipMovement.h"

namespace spacetest {

using namespace engine;
using vorlan::SpaceShipMovement;

class SpaceWorld : public ::testing::Test {
protected:
    World world;
    Input input;
    Object* camera = nullptr;
    Object* ship = nullptr;
    SpaceShipMovement* ssm = nullptr;
    Object* spawn = nullptr;
    static constexpr float kDt = 0.02f;

    void SetUp() override {
        world.MakeCurrent();
        world.SetAssetRoot(VORLAN_ASSETS);
        std::string err;
        ASSERT_TRUE(world.settings().LoadFile(std::string(VORLAN_ASSETS) + "/project.json", err)) << err;
        world.GetSubsystem<PhysicsWorld2D>().ReloadSettings();
        world.GetSubsystem<AudioSystem>().Init(AudioBackend::Silent);
        world.GetSubsystem<RenderSystem>().SetDrawing(false);
        input.MakeCurrent();
        input.SetBindings(InputBindings::Load(world.settings().Section("input"), "project.json input", ""));
        input.Apply(InputEvent::MakeScreenSize(1280, 720));
        camera = world.CreateObject("Main Camera");
        camera->SetTag("MainCamera");
        camera->transform().SetPosition({12, 0, -15});
        camera->AddComponent<Camera>();
        auto* follow = camera->AddComponent<vorlan::SpaceFollowPlayer>();
        follow->SetEnabled(false);
        Prefs::DeleteKey("Credits");
        Prefs::DeleteKey("HardMode");
        vorlan::GVars::trauma = 0;
        ASSERT_TRUE(Spawn("BulletPool", {0, -50, 0}));
        spawn = world.CreateObject("Spawn");
    }
    void TearDown() override {
        Prefs::DeleteKey("Credits");
        Prefs::DeleteKey("HardMode");
    }

    // The ship at the origin; `flying` hands it over at once, as the end of
    // its launch does.
    void MakeShip(bool flying = true) {
        ship = Spawn("SpaceShip", {0, 0, 0});
        ASSERT_TRUE(ship);
        ssm = ship->GetComponent<SpaceShipMovement>();
        ssm->spawn = spawn;
        if (flying) {
            if (auto* a = ship->GetComponent<Animator>()) a->SetEnabled(false);
            ship->transform().SetPosition({0, 0, 0});
            ship->GetComponent<vorlan::TurnOnSpaceShip>()->TurnOn();
        }
        Frames(1);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            input.BeginFrame();
            for (const InputEvent& e : pending_) input.Apply(e);
            pending_.clear();
            world.Frame(kDt);
        }
    }
    void Seconds(float s) { Frames(static_cast<int>(std::lround(s / kDt))); }
    void Key(engine::Key k, bool down) { pending_.push_back(InputEvent::MakeKey(k, down)); }
    void Send(InputEvent e) { pending_.push_back(e); }

    Object* Spawn(const char* name, Vec3 at) {
        std::string err;
        auto t = world.LoadTemplate(name, err);
        EXPECT_TRUE(t) << err;
        if (!t) return nullptr;
        Object* o = world.Instantiate(*t);
        o->transform().SetPosition(at);
        return o;
    }
    // A trigger box the ship can fly into, with the component under test.
    template <class T>
    T* Trigger(const char* name, Vec3 at, Vec2 size = {1, 20}) {
        Object* o = world.CreateObject(name);
        o->transform().SetPosition(at);
        o->AddComponent<BoxCollider2D>()->isTrigger = true;
        o->GetComponent<BoxCollider2D>()->size = size;
        return o->AddComponent<T>();
    }
    Vec3 ShipAt() const { return ship->transform().position(); }
    // Active objects made from this template (pool items, copies).
    std::vector<Object*> Active(std::string_view name) {
        std::vector<Object*> out;
        world.ForEachObject([&](Object& o) {
            if (o.activeInHierarchy() && (o.name() == name || o.templateName() == name)) out.push_back(&o);
        });
        return out;
    }
    // Objects made from this template, active or not.
    int Count(std::string_view name) {
        int n = 0;
        world.ForEachObject([&](Object& o) { n += o.name() == name || o.templateName() == name; });
        return n;
    }

private:
    std::vector<InputEvent> pending_;
};

}  // namespace spacetest
