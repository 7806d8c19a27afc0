// Things that appear, hide, go, thin out, dissolve or keep time.
#include "SceneryFixture.h"
#include "platform/core/Log.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "scenery/CreateWater.h"
#include "scenery/DestroyRoot.h"
#include "scenery/DisableAfterTime.h"
#include "scenery/DissolveEffect_Script.h"
#include "scenery/LightOffOn.h"
#include "scenery/PSDegrade.h"
#include "scenery/TimerScript.h"
#include "scenery/TurnOnScriptAfterTime.h"

namespace vorlan::scenerytest {
namespace {

using Timed = SceneryFixture;

TEST_F(Timed, ALightIsOffAtStartAndOnAgainAfterFiftyMilliseconds) {
    LightOffOn* l = Make<LightOffOn>("Lamp");
    Step();
    EXPECT_FALSE(l->gameObject().activeSelf());
    StepTo(0.04f);
    EXPECT_FALSE(l->gameObject().activeSelf());
    StepTo(0.08f);
    EXPECT_TRUE(l->gameObject().activeSelf());
    Step(10);
    EXPECT_TRUE(l->gameObject().activeSelf());  // once only
}

TEST_F(Timed, WaterShowsItsFirstChildAfterFiftyMilliseconds) {
    CreateWater* w = Make<CreateWater>("Lake", [&](engine::Object& o, CreateWater&) {
        world.CreateObject("Surface", &o.transform())->SetActive(false);
        world.CreateObject("Rocks", &o.transform())->SetActive(false);
    });
    engine::Object* surface = &w->transform().GetChild(0)->gameObject();
    engine::Object* rocks = &w->transform().GetChild(1)->gameObject();
    StepTo(0.04f);
    EXPECT_FALSE(surface->activeSelf());
    StepTo(0.08f);
    EXPECT_TRUE(surface->activeSelf());
    EXPECT_FALSE(rocks->activeSelf());
}

TEST_F(Timed, WaterWithoutAChildSaysSoOnceAndGoesOn) {
    engine::LogCapture log;
    CreateWater* w = Make<CreateWater>("Dry Lake");
    StepTo(0.2f);
    EXPECT_EQ(log.Problems(), 1);
    EXPECT_TRUE(log.Contains("Dry Lake"));
    EXPECT_TRUE(w->gameObject().activeSelf());
}

TEST_F(Timed, TurnsOnAComponentOrElseAnObjectAfterItsTime) {
    struct Case {
        bool withComponent;
    };
    for (Case c : {Case{true}, Case{false}}) {
        engine::Object* target = world.CreateObject("Target");
        auto* ps = target->AddComponent<engine::ParticleSystem>();
        ps->SetEnabled(false);
        target->SetActive(false);
        if (c.withComponent) target->SetActive(true);
        float start = Now();
        auto* t = Make<TurnOnScriptAfterTime>("Switch", [&](engine::Object&, TurnOnScriptAfterTime& s) {
            if (c.withComponent) s.comp = ps;
            s.otherGO = target;
            s.time = 0.5f;
        });
        StepTo(start + 0.4f);
        EXPECT_FALSE(ps->enabled());
        EXPECT_EQ(target->activeSelf(), c.withComponent);
        StepTo(start + 0.6f);
        EXPECT_EQ(ps->enabled(), c.withComponent);  // an object is shown, its components left as they are
        EXPECT_TRUE(target->activeSelf());
        world.Destroy(target);
        world.Destroy(&t->gameObject());
        Step();
    }
}

TEST_F(Timed, ItsParticleSystemStartsAfreshAtOnce) {
    engine::ParticleSystem* ps = nullptr;
    engine::Object* fx = world.CreateObject("Sparks");
    ps = fx->AddComponent<engine::ParticleSystem>();
    ps->playOnEnable = false;
    ps->Emit(20);
    ASSERT_EQ(ps->particleCount(), 20);
    Make<TurnOnScriptAfterTime>("Switch", [&](engine::Object&, TurnOnScriptAfterTime& s) {
        s.psStart = ps;
        s.time = 3;
    });
    Step();
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_LT(ps->particleCount(), 20);
}

TEST_F(Timed, HidesItsObjectAfterItsTime) {
    DisableAfterTime* d = Make<DisableAfterTime>("Hint", [](engine::Object&, DisableAfterTime& k) { k.timeToDisable = 1.5f; });
    StepTo(1.4f);
    EXPECT_TRUE(d->gameObject().activeSelf());
    StepTo(1.6f);
    EXPECT_FALSE(d->gameObject().activeSelf());
}

TEST_F(Timed, KillRemovesItsTarget) {
    engine::Object* root = world.CreateObject("Intro Root");
    engine::ObjectRef child = world.CreateObject("Child", &root->transform());
    engine::ObjectRef rootRef = root;
    DestroyRoot* d = Make<DestroyRoot>("Killer", [&](engine::Object&, DestroyRoot& k) { k.toKill = root; });
    Step();
    EXPECT_TRUE(rootRef);
    EXPECT_TRUE(d->Call("Kill"));
    Step();
    EXPECT_FALSE(rootRef);
    EXPECT_FALSE(child);
    d->Kill();  // nothing left to kill
    Step();
    EXPECT_TRUE(d->gameObject().activeSelf());
}

TEST_F(Timed, ADegradingSystemLosesOneParticleASecondEverySecond) {
    PSDegrade* d = Make<PSDegrade>("Smoke", [](engine::Object& o, PSDegrade&) {
        o.AddComponent<engine::ParticleSystem>()->emissionRate = 3;
    });
    engine::ParticleSystem* ps = d->gameObject().GetComponent<engine::ParticleSystem>();
    StepTo(1);
    EXPECT_EQ(ps->emissionRate, 3);  // not yet degrading
    d->degrade = true;
    float from = Now();
    StepTo(from + 2);
    EXPECT_NEAR(ps->emissionRate, 1, 1e-3f);
    StepTo(from + 4);
    EXPECT_NEAR(ps->emissionRate, -1, 1e-3f);  // no floor: it simply emits nothing
    EXPECT_FALSE(ps->isEmitting());
}

TEST_F(Timed, TheDissolveSweepsUpToItsMaxAndStartsAgainWhenTriggered) {
    auto mat = engine::Material::Shared("DissolveProbe");
    DissolveEffect_Script* d = Make<DissolveEffect_Script>("Cloak", [](engine::Object&, DissolveEffect_Script& s) {
        s.dissolvingMaterial = "DissolveProbe";
        s.speed = 2;
        s.max = 3;
    });
    StepTo(1);
    // Each frame writes the value and then moves it on.
    EXPECT_NEAR(mat->GetFloat("_DissolveY"), 2 * (Now() - kFrame), 1e-3f);
    EXPECT_NEAR(d->currentY, 2 * Now(), 1e-3f);
    StepTo(3);
    float held = mat->GetFloat("_DissolveY");
    EXPECT_LT(held, 3);
    EXPECT_GE(d->currentY, 3);
    Step(10);
    EXPECT_EQ(mat->GetFloat("_DissolveY"), held);
    d->DissolveTrigger();
    EXPECT_EQ(d->currentY, 0);
    EXPECT_NEAR(d->startTime, Now(), 1e-4f);
    Step();
    EXPECT_EQ(mat->GetFloat("_DissolveY"), 0);
}

TEST_F(Timed, TheDownArrowRestartsTheDissolve) {
    DissolveEffect_Script* d = Make<DissolveEffect_Script>("Cloak", [](engine::Object&, DissolveEffect_Script& s) {
        s.dissolvingMaterial = "DissolveProbe2";
        s.speed = 1;
        s.max = 10;
    });
    StepTo(2);
    ASSERT_GT(d->currentY, 1.9f);
    Press(engine::Key::DownArrow);
    EXPECT_EQ(d->currentY, 0);
    Step(5);  // held, not pressed again
    EXPECT_NEAR(d->currentY, 5 * kFrame, 1e-4f);
}

TEST_F(Timed, ALapTimerKeepsEachLapAndIsTheInstance) {
    TimerScript* t = Make<TimerScript>("Timer");
    EXPECT_EQ(TimerScript::_instance, t);
    StepTo(1.5f);
    t->Lap();
    StepTo(2.5f);
    EXPECT_TRUE(t->Call("Lap"));
    ASSERT_EQ(t->times.size(), 2u);
    EXPECT_NEAR(t->times[0], 1.5f, 1e-3f);
    EXPECT_NEAR(t->times[1], 1.0f, 1e-3f);
    EXPECT_EQ(t->currentTimer, 0);
    TimerScript* second = Make<TimerScript>("Timer 2");
    EXPECT_EQ(TimerScript::_instance, second);
    world.Destroy(&second->gameObject());
    Step();
    EXPECT_EQ(TimerScript::_instance, nullptr);
}

}  // namespace
}  // namespace vorlan::scenerytest
