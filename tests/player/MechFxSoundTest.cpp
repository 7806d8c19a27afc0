// The mech's own sounds as a player hears them: gun shots, the splash and
// hurt sounds from VorlanSoundFX, and the footsteps the walk raises on each
// mech, by floor kind and level. Loopback sound, frames at fixed times.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "SignalProbe.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/Synth.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/render/ParticleSystem.h"
#include "player/FootstepEmitters.h"
#include "player/FootstepLevels.h"
#include "player/MechFxClips.h"
#include "player/VorlanControl.h"
#include "player/VorlanSoundFX.h"

namespace vorlan {
namespace {

// Plays the mech's sounds through a loopback audio system and judges them by the rendered samples
// or by the clip name left on a source. Pure tones stand for clips in most tests: Hear runs one
// frame and renders, and Heard names the tone that dominates. The walking tests build on the same
// fixture but place real rigs, whose animation raises the steps. Two further tests use no audio
// and compare level names with floor kinds.
constexpr float kFrame = 1.0f / 60;
constexpr int kRate = 44100;

// A steady sine clip named after its pitch, so what is heard tells which played.
std::shared_ptr<const engine::AudioClip> Tone(const std::string& name, float hz) {
    engine::SoundRecipe r;
    engine::SynthLayer l;
    l.freq = hz;
    l.length = 0.4f;
    l.gain = 0.5f;
    r.layers.push_back(l);
    return engine::Synth::RenderClip(name, r);
}

class MechSounds : public ::testing::Test {
protected:
    engine::World world;
    engine::AudioSystem* sys = nullptr;

    void SetUp() override {
        world.SetAssetRoot(VORLAN_ASSETS);
        world.MakeCurrent();
        std::string err;
        ASSERT_TRUE(world.settings().LoadFile(world.AssetPath("project.json"), err)) << err;
        // Clips are picked at random; a fixed seed keeps the tests that expect every clip to turn
        // up repeatable.
        engine::Random::Seed(7);
        sys = &world.GetSubsystem<engine::AudioSystem>();
        sys->Init(engine::AudioBackend::Loopback);
        for (auto [name, hz] : {std::pair{"tone_300", 300.f}, {"tone_500", 500.f}, {"tone_700", 700.f},
                                {"tone_900", 900.f}})
            sys->clips().Add(Tone(name, hz));
    }

    engine::AudioSource* Source(engine::Object& o) {
        auto* s = o.AddComponent<engine::AudioSource>();
        // Keeps the source silent until the component under test plays something.
        s->playOnAwake = false;
        return s;
    }

    // A mech root with a controller of the given size (kept from starting:
    // these tests only need what it tells its neighbours).
    engine::Object* Mech(VorlanSize size, FootstepType steps = FootstepType::snow) {
        engine::Object* root = world.CreateObject("MAIN");
        root->SetTag("Player");
        auto* vc = root->AddComponent<VorlanControl>();
        vc->SetEnabled(false);
        vc->myVorlanSize = size;
        vc->footstepType = steps;
        return root;
    }

    std::vector<float> Hear(float seconds) {
        // A single frame lets components start and update; the whole stretch of sound is then
        // rendered with no further frames, so nothing new is triggered while listening.
        world.Frame(kFrame);
        return engine::test::Left(sys->RenderSeconds(seconds));
    }

    // The loudest of the test tones in what was heard ("" for silence).
    static std::string Heard(const std::vector<float>& s) {
        std::string best;
        // A tone has to rise above this level to count, so faint leakage between pitches still
        // reads as silence.
        double level = 0.02;
        for (auto [name, hz] : {std::pair{"tone_300", 300.0}, {"tone_500", 500.0}, {"tone_700", 700.0},
                                {"tone_900", 900.0}}) {
            double l = engine::test::ToneLevel(s, hz, kRate);
            if (l > level) level = l, best = name;
        }
        return best;
    }
};

TEST_F(MechSounds, GunShotsPlayEachClipOfTheirListAtTheirVolume) {
    engine::Object* root = Mech(VorlanSize::Large);
    auto* aS = Source(*root);
    auto* fx = root->AddComponent<VorlanSoundFX>();
    fx->pistol = {"tone_300", "tone_500", "tone_700"};
    fx->machineGun = {"tone_900"};
    world.Frame(kFrame);
    // No field was set for this: the component has found the source on its own object by the first
    // frame.
    ASSERT_EQ(fx->aS.get(), aS);

    std::set<std::string> heard;
    for (int shot = 0; shot < 12; ++shot) {
        fx->FirePistol();
        // Listening for 0.45 s outlasts the 0.4 s tone, so one shot does not run into the next.
        std::string h = Heard(Hear(0.45f));
        EXPECT_NE(h, "tone_900");
        // A silent shot would add "" to the set and fail the comparison below.
        heard.insert(h);
    }
    EXPECT_EQ(heard, (std::set<std::string>{"tone_300", "tone_500", "tone_700"}));

    // The shot volume scales the source's: 0.5 by default, then 1.
    fx->FireMachineGun();
    // At 44100 samples a second the slice starts about 0.045 s in and ends well before the 0.4 s
    // tone does, so it measures the steady part only.
    double half = engine::test::Rms(engine::test::Slice(Hear(0.5f), 2000, 8000));
    fx->machineGunVolume = 1;
    fx->FireMachineGun();
    double full = engine::test::Rms(engine::test::Slice(Hear(0.5f), 2000, 8000));
    // Comparing two shots of the same clip cancels the tone's gain and the source's volume,
    // leaving 0.5 / 1.
    EXPECT_NEAR(half / full, 0.5, 0.03);
}

TEST_F(MechSounds, SplashPlaysAtFourTenthsAndShotsOverlapIt) {
    engine::Object* root = Mech(VorlanSize::Small);
    Source(*root);
    auto* fx = root->AddComponent<VorlanSoundFX>();
    fx->waterSplash = "tone_300";
    fx->pistol = {"tone_700"};
    // At full volume the shot is the yardstick, so the ratio of the two tones is the splash's own
    // volume.
    fx->pistolVolume = 1;
    world.Frame(kFrame);

    fx->WaterSplash();
    fx->FirePistol();
    // Both sounds start before anything is rendered. If one cut off the other, a tone would be
    // missing and the ratio far from 0.4.
    auto s = Hear(0.3f);
    auto part = engine::test::Slice(s, 2000, 8000);
    EXPECT_NEAR(engine::test::ToneLevel(part, 300, kRate) / engine::test::ToneLevel(part, 700, kRate), 0.4,
                0.03);
}

TEST_F(MechSounds, ANewHurtSoundCutsOffTheLastOnItsOwnSource) {
    engine::Object* root = Mech(VorlanSize::Large);
    Source(*root);
    engine::Object* hurtObj = world.CreateObject("Hurt", &root->transform());
    // The hurt source sits on a child, apart from the one used for shots and splashes, so
    // replacing a hurt sound leaves those alone.
    auto* hurtSource = Source(*hurtObj);
    auto* fx = root->AddComponent<VorlanSoundFX>();
    fx->hurt = {"tone_500", "tone_900"};
    fx->hurtAudioSource = hurtSource;
    world.Frame(kFrame);

    for (int hit = 0; hit < 6; ++hit) {
        fx->PlayerHurt();
        fx->PlayerHurt();  // the second replaces the first at once
        auto s = Hear(0.2f);
        // Only 0.2 s of a 0.4 s tone has been rendered, so the source must still be busy.
        ASSERT_TRUE(hurtSource->isPlaying());
        EXPECT_EQ(Heard(s), hurtSource->clip);
        std::string other = hurtSource->clip == "tone_500" ? "tone_900" : "tone_500";
        double otherHz = other == "tone_500" ? 500 : 900;
        // This matters when the two calls picked different clips: the first must leave no trace.
        // The limit is half the level at which Heard reports a tone.
        EXPECT_LT(engine::test::ToneLevel(s, otherHz, kRate), 0.01);
    }
}

TEST_F(MechSounds, MissingSourcesAndEmptyListsAreSkipped) {
    engine::Object* root = world.CreateObject("Bare");
    auto* fx = root->AddComponent<VorlanSoundFX>();
    fx->pistol = {"tone_300"};
    fx->hurt = {"tone_500"};
    world.Frame(kFrame);
    fx->FirePistol();
    // This call lacks both a source and any clips; the pistol above has a clip but no source.
    fx->FireMachineGun();
    fx->WaterSplash();
    fx->PlayerHurt();  // no hurt source
    // Exactly zero, since nothing at all may reach the mix.
    EXPECT_EQ(engine::test::Peak(Hear(0.2f)), 0.0f);

    // Footsteps with no source, no puffs and no sand puff template: nothing, quietly.
    root->AddComponent<EmitSnowSound>()->keepFalse = false;
    root->AddComponent<EmitSnowstep>()->emit = true;
    root->AddComponent<FootstepEvents>();
    world.Frame(kFrame);
    // Foot 2 goes beyond the 0 and 1 that the other footstep test sends, and must be harmless too.
    for (int foot : {0, 1, 2}) root->SendMessage("Footstep", engine::Value(foot));
    EXPECT_EQ(engine::test::Peak(Hear(0.2f)), 0.0f);
}

TEST(FootstepLevels, EachLevelHasItsGroundsKind) {
    const std::pair<const char*, FootstepType> cases[] = {
        {"Caran", FootstepType::snow},         {"Voex", FootstepType::snow},
        {"LavaLevel", FootstepType::concrete}, {"Space Scene", FootstepType::concrete},
        {"TrainingRoom", FootstepType::concrete}, {"FlyScene", FootstepType::none},
        {"SomewhereElse", FootstepType::snow},
    };
    // The last case covers a name the table does not know, which falls back to snow.
    for (auto [scene, kind] : cases) EXPECT_EQ(FootstepTypeForScene(scene), kind) << scene;
}

// The kind a level's start hands its mech (scene data) is the one the table
// gives for that level: the two never tell different stories.
TEST(FootstepLevels, EachLevelStartsItsMechOnTheTablesKind) {
    for (const char* scene : {"Caran", "Voex", "LavaLevel", "Space Scene", "TrainingRoom"}) {
        std::ifstream in(std::string(VORLAN_ASSETS) + "/scenes/" + scene + ".json");
        // With exceptions off, a missing or broken file gives a discarded value, which the next
        // check reports along with the scene's name.
        const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
        ASSERT_TRUE(j.is_object()) << scene;
        // -1 means no level start was found. A level start without the override reads as 0
        // instead, so the two cases stay apart.
        int kind = -1;
        for (const auto& o : j["objects"])
            if (o.value("template", "") == "LevelStart")
                kind = o.value("/overrides/MainSetter/footstepType"_json_pointer, 0);
        ASSERT_NE(kind, -1) << scene << " has no level start";
        // Scene data stores the kind as a number, so reordering the values of FootstepType would
        // change what the levels mean.
        EXPECT_EQ(kind, static_cast<int>(FootstepTypeForScene(scene))) << scene;
    }
}

// The real rigs walking: their walk clips raise the steps.
class MechWalk : public MechSounds {
protected:
    // The world owns what these point to. Place sets them anew for each rig, and they must not be
    // used once that rig's scene is gone.
    engine::AudioSource* feet = nullptr;
    engine::ParticleSystem* nearPuff = nullptr;
    engine::ParticleSystem* farPuff = nullptr;
    engine::Animator* anim = nullptr;

    void Place(const char* templ, VorlanSize size, FootstepType kind) {
        // The result is dropped: the call is there to have the animation system in the world
        // before the rig is placed.
        world.GetSubsystem<engine::AnimationSystem>();
        std::string err;
        auto t = world.LoadTemplate(templ, err);
        ASSERT_TRUE(t) << err;
        engine::Object* root = world.Instantiate(*t);
        auto* vc = root->AddComponent<VorlanControl>();
        vc->SetEnabled(false);
        vc->myVorlanSize = size;
        vc->footstepType = kind;
        // Sits on the root beside the Animator whose clips raise the steps, while the sound
        // emitter is on the child below.
        root->AddComponent<FootstepEvents>();
        engine::Object* feetObj = world.CreateObject("Feet", &root->transform());
        feet = Source(*feetObj);
        feetObj->AddComponent<EmitSnowSound>()->keepFalse = true;
        auto* puffs = root->AddComponent<EmitSnowstep>();
        puffs->emit = true;
        nearPuff = root->transform().Find("Hip/ThighF/ShinF/FootF/StepPuff")->gameObject().GetComponent<engine::ParticleSystem>();
        farPuff = root->transform().Find("Hip/ThighB/ShinB/FootB/StepPuff")->gameObject().GetComponent<engine::ParticleSystem>();
        puffs->psL = nearPuff;
        puffs->psR = farPuff;
        anim = root->GetComponent<engine::Animator>();
        ASSERT_TRUE(anim);
    }

    // Walks for `seconds`; the clip of every step, in order.
    std::vector<std::string> Walk(float seconds) {
        anim->SetBool("isWalking", true);
        std::vector<std::string> steps;
        for (int f = 0; f < static_cast<int>(seconds / kFrame); ++f) {
            // Clearing the name first means that a name found after the frame belongs to a step in
            // that frame, even when the same clip is picked twice running. Two steps within one
            // frame would count as one.
            feet->clip.clear();
            world.Frame(kFrame);
            if (!feet->clip.empty()) steps.push_back(feet->clip);
        }
        return steps;
    }
};

TEST_F(MechWalk, StepsPlayTheMechsClipsForTheFloorKind) {
    struct Case {
        const char* templ;
        VorlanSize size;
        FootstepType kind;
        std::span<const std::string_view> clips;  // empty: silent steps
        int minSteps;
    };
    // Over 4.5 s, 8 steps is about 1.8 a second and 14 about 3.1, so the small mech must step
    // faster.
    const Case cases[] = {
        {"Behemoth", VorlanSize::Large, FootstepType::snow, MechClips(VorlanSize::Large).snowSteps, 8},
        {"Behemoth", VorlanSize::Large, FootstepType::concrete, MechClips(VorlanSize::Large).concreteSteps, 8},
        {"Phoenix", VorlanSize::Small, FootstepType::snow, MechClips(VorlanSize::Small).snowSteps, 14},
        {"Phoenix", VorlanSize::Small, FootstepType::concrete, MechClips(VorlanSize::Small).concreteSteps, 14},
        {"Phoenix", VorlanSize::Small, FootstepType::none, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.templ) + " kind " + std::to_string(static_cast<int>(c.kind)));
        // Each case begins in an empty scene, so no earlier rig adds steps or puffs.
        ASSERT_TRUE(world.LoadSceneFromText(R"({"name": "Walk", "objects": []})", "walk.json"));
        Place(c.templ, c.size, c.kind);
        auto steps = Walk(4.5f);
        // For the silent kind the minimum is 0 and this cannot fail; the emptiness check below
        // does the work there.
        EXPECT_GE(static_cast<int>(steps.size()), c.minSteps);
        if (c.clips.empty()) {
            EXPECT_TRUE(steps.empty());
        }
        std::set<std::string> used(steps.begin(), steps.end());
        for (const std::string& s : used)
            EXPECT_NE(std::find(c.clips.begin(), c.clips.end(), s), c.clips.end()) << s;
        if (!c.clips.empty()) {
            // Rules out a walk that repeats one or two clips.
            EXPECT_GE(used.size(), 3u);
        }
        // Every step puffs under one foot, near and far by turns.
        EXPECT_GT(nearPuff->particleCount(), 0);
        // Checked for the silent kind as well: its steps make no sound but still raise puffs.
        EXPECT_GT(farPuff->particleCount(), 0);
    }
}

TEST_F(MechSounds, OnlyTheFirstFourClipsOfAListArePicked) {
    engine::Object* root = Mech(VorlanSize::Large, FootstepType::concrete);
    root->AddComponent<FootstepEvents>();
    auto* feet = Source(*root);
    auto* e = root->AddComponent<EmitSnowSound>();
    e->keepFalse = true;
    // The fifth clip lies past the limit and must not be picked.
    e->concreteClips = {"tone_300", "tone_500", "tone_700", "tone_900", "footstep_snow"};
    world.Frame(kFrame);
    std::set<std::string> used;
    // If all five clips were equally likely, 60 steps would miss the fifth only about 1.5 times in
    // a million, so its absence is no accident.
    for (int i = 0; i < 60; ++i) {
        root->SendMessage("Footstep", engine::Value(i % 2));
        // Read straight after the message with no frame between, so the clip has to be chosen
        // during the call.
        used.insert(feet->clip);
    }
    EXPECT_EQ(used, (std::set<std::string>{"tone_300", "tone_500", "tone_700", "tone_900"}));
}

TEST_F(MechSounds, SandPuffsOnlyInVoexAndOnlyFromTheKeepFalseEmitter) {
    std::string err;
    auto puff = world.LoadTemplate("CaranPlatform", err);
    ASSERT_TRUE(puff) << err;
    struct Case {
        const char* scene;
        bool keepFalse;
        int puffs;
    };
    // Only the first case meets both conditions, and its three Emit calls leave three puffs. Each
    // of the others fails one condition and leaves none.
    for (const Case& c : {Case{"Voex", true, 3}, Case{"Voex", false, 0}, Case{"Caran", true, 0}}) {
        SCOPED_TRACE(std::string(c.scene) + (c.keepFalse ? " keepFalse" : ""));
        ASSERT_TRUE(world.LoadSceneFromText(std::string(R"({"name": ")") + c.scene + R"(", "objects": []})",
                                            "test.json"));
        world.Frame(kFrame);
        engine::Object* root = Mech(VorlanSize::Small);
        engine::Object* emitter = world.CreateObject("SandEmitter", &root->transform());
        // Away from the origin, so a puff left at a default position would fail the x check below.
        emitter->transform().SetPosition({4, -2, 0});
        auto* e = root->AddComponent<EmitSnowSound>();
        e->keepFalse = c.keepFalse;
        e->sandEmitter = emitter;
        e->sandStep = engine::TemplateRef{"CaranPlatform", puff};
        world.Frame(kFrame);
        // Called directly, so the puffs depend on neither a footstep message nor a sound source.
        for (int i = 0; i < 3; ++i) e->Emit();
        std::vector<engine::Object*> all;
        world.ForEachObject([&](engine::Object& o) {
            // Matches the start of the name, so a suffix on a copy does no harm. Taking only
            // objects without a parent counts each puff once and shows that it is not attached to
            // the mech.
            if (o.name().rfind("CaranPlatform", 0) == 0 && !o.transform().parent()) all.push_back(&o);
        });
        EXPECT_EQ(static_cast<int>(all.size()), c.puffs);
        for (engine::Object* p : all) {
            EXPECT_NEAR(p->transform().position().x, 4, 1e-4);
        }
    }
}

}  // namespace
}  // namespace vorlan
