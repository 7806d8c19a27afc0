// The lava level's moving hazards and light: the rising lava's rhythm and
// squash, the geyser's live windows and the pulsing lava light.
#include <vector>

#include "SceneryFixture.h"
#include "platform/core/Math.h"
#include "platform/render/Light2D.h"
#include "platform/render/ParticleSystem.h"
#include "scenery/LavaGeyserPlay.h"
#include "scenery/LavaLight.h"
#include "scenery/RisingLava.h"

namespace vorlan::scenerytest {
namespace {

constexpr float kTop = 5;
constexpr float kBottom = -3;

struct Lava : SceneryFixture {
    RisingLava* Body(bool squash, float startTime = 2.4f, float repeatTime = 2.4f) {
        return Make<RisingLava>("Lava Basin", [&](engine::Object& o, RisingLava& r) {
            o.transform().SetPosition({12, 9, 4});
            o.transform().SetLocalScale({2, 1, 3});
            r.topX = kTop;
            r.bottomX = kBottom;
            r.squash = squash;
            r.startTime = startTime;
            r.repeatTime = repeatTime;
        });
    }
    float Y(const RisingLava* r) const { return r->transform().position().y; }
};

TEST_F(Lava, WaitsAtTheBottomThenRisesAndSinksEveryTwoPointFourSeconds) {
    RisingLava* r = Body(false);
    Step();
    ExpectVec(r->transform().position(), {12, kBottom, 0});
    StepTo(2.38f);
    EXPECT_FLOAT_EQ(Y(r), kBottom);
    EXPECT_FALSE(r->switchy);

    // Rising: never backwards, never past the top, close to it by the switch.
    float last = Y(r);
    while (Now() < 4.78f) {
        Step();
        EXPECT_GE(Y(r), last - 1e-5f);
        EXPECT_LE(Y(r), kTop + 1e-5f);
        last = Y(r);
    }
    EXPECT_TRUE(r->switchy);
    EXPECT_GT(Y(r), kTop - 0.3f);

    // Sinking: the rise's speed carries it on for a moment, but never past the top.
    while (Now() < 7.18f) {
        Step();
        EXPECT_LE(Y(r), kTop + 1e-5f);
        EXPECT_GE(Y(r), kBottom - 1e-5f);
        if (Now() > 5.2f) {
            EXPECT_LE(Y(r), last + 1e-5f);
        }
        last = Y(r);
    }
    EXPECT_FALSE(r->switchy);
    EXPECT_LT(Y(r), kBottom + 0.3f);
    StepTo(8.0f);
    EXPECT_GT(Y(r), last + 1);  // rising again
    EXPECT_FLOAT_EQ(r->transform().position().x, 12);
}

TEST_F(Lava, TheFirstSwitchAndTheRhythmFollowTheirTimes) {
    RisingLava* r = Body(false, 1.0f, 3.0f);
    struct Case {
        float at;
        bool rising;
    };
    for (Case c : {Case{0.9f, false}, Case{1.1f, true}, Case{3.9f, true}, Case{4.1f, false}, Case{6.9f, false},
                   Case{7.1f, true}}) {
        StepTo(c.at);
        EXPECT_EQ(r->switchy, c.rising) << "at " << c.at;
    }
}

TEST_F(Lava, ASquashedBodyIsFlatAtTheBottomAndFullHeightAtTheTop) {
    RisingLava* r = Body(true);
    StepTo(1.0f);
    EXPECT_NEAR(r->transform().localScale().y, 0, 1e-5f);
    for (float at : {2.8f, 3.3f, 4.0f}) {
        StepTo(at);
        EXPECT_NEAR(r->transform().localScale().y, (Y(r) - kBottom) / (kTop - kBottom), 1e-5f);
    }
    r->transform().SetPosition({12, kTop - 1e-4f, 0});
    r->velocity = {};
    Step();
    EXPECT_NEAR(r->transform().localScale().y, 1, 1e-3f);
    EXPECT_FLOAT_EQ(r->transform().localScale().x, 2);
    EXPECT_FLOAT_EQ(r->transform().localScale().z, 3);
}

TEST_F(Lava, ABodyWithNoHeightIsNotSquashedToNothing) {
    RisingLava* r = Make<RisingLava>("Flat Pool", [](engine::Object&, RisingLava& l) {
        l.topX = 2;
        l.bottomX = 2;
        l.squash = true;
    });
    StepTo(3.0f);
    EXPECT_FLOAT_EQ(r->transform().localScale().y, 1);
    EXPECT_FLOAT_EQ(r->transform().position().y, 2);
}

struct Geyser : SceneryFixture {
    engine::Object* column = nullptr;
    std::vector<engine::ParticleSystem*> sprays;

    LavaGeyserPlay* Vent(float offset) {
        return Make<LavaGeyserPlay>("Geyser", [&](engine::Object& o, LavaGeyserPlay& g) {
            for (const char* name : {"Spray", "Smoke"}) {
                engine::Object* s = world.CreateObject(name, &o.transform());
                auto* p = s->AddComponent<engine::ParticleSystem>();
                p->playOnEnable = false;
                sprays.push_back(p);
            }
            column = world.CreateObject("Column", &o.transform());
            column->SetActive(false);
            g.timeOffset = offset;
            g.risingLava = column;
        });
    }
};

TEST_F(Geyser, TheColumnIsLiveFromOnePointFiveFiveToTwoPointSevenOneSecondsOfEveryEruption) {
    Vent(2);
    struct Case {
        float at;
        bool live;
    };
    for (Case c : {Case{1.0f, false}, Case{3.50f, false}, Case{3.60f, true}, Case{4.66f, true}, Case{4.76f, false},
                   Case{8.50f, false}, Case{8.60f, true}, Case{9.66f, true}, Case{9.76f, false}, Case{13.6f, true}}) {
        StepTo(c.at);
        EXPECT_EQ(column->activeSelf(), c.live) << "at " << c.at;
    }
}

TEST_F(Geyser, EveryEruptionRestartsAllItsParticleSystems) {
    Vent(0.5f);
    ASSERT_EQ(sprays.size(), 2u);
    StepTo(0.4f);
    for (auto* p : sprays) EXPECT_FALSE(p->isPlaying());
    StepTo(0.6f);
    for (auto* p : sprays) EXPECT_TRUE(p->isPlaying());
    for (auto* p : sprays) p->Stop();
    StepTo(5.4f);
    for (auto* p : sprays) EXPECT_FALSE(p->isPlaying());
    StepTo(5.6f);
    for (auto* p : sprays) EXPECT_TRUE(p->isPlaying());
}

TEST_F(Geyser, AGeyserWithoutAColumnStillErupts) {
    LavaGeyserPlay* g = Make<LavaGeyserPlay>("Dry Vent", [&](engine::Object& o, LavaGeyserPlay&) {
        auto* p = world.CreateObject("Spray", &o.transform())->AddComponent<engine::ParticleSystem>();
        p->playOnEnable = false;
        sprays.push_back(p);
    });
    StepTo(3.0f);
    EXPECT_TRUE(sprays[0]->isPlaying());
    EXPECT_TRUE(g->gameObject().activeSelf());
}

using Glow = SceneryFixture;

TEST_F(Glow, ALavaLightGoesFromItsFirstColourToItsSecondAndBackEveryFourSeconds) {
    const Color deep{0.5f, 0.05f, 0, 1};
    const Color bright{1, 0.6f, 0.1f, 1};
    engine::Light2D* light = nullptr;
    Make<LavaLight>("Lava Glow", [&](engine::Object& o, LavaLight& l) {
        light = o.AddComponent<engine::Light2D>();
        l.color1 = deep;
        l.color2 = bright;
    });
    struct Case {
        float at;
        float towardsBright;
    };
    for (Case c : {Case{1.0f, 0.5f}, Case{2.0f, 1.0f}, Case{3.0f, 0.5f}, Case{4.0f, 0.0f}, Case{5.0f, 0.5f},
                   Case{6.0f, 1.0f}}) {
        StepTo(c.at);
        ExpectColor(light->color, Color::Lerp(deep, bright, engine::math::PingPong(Now() * 0.5f, 1)));
        ExpectColor(light->color, Color::Lerp(deep, bright, c.towardsBright), 0.02f);
    }
}

}  // namespace
}  // namespace vorlan::scenerytest
