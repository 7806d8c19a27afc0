/*
 * Compares the loudness of what SoundFX plays with the same clips played directly at full volume,
 * and checks its start-up silence and static instance. A loudness measurement is a play call, one
 * Step and a 0.2 second Hear; a longer Hear then drains the tail so that the next one starts from
 * silence.
 */
#include "PresentationFixture.h"
#include "platform/core/Object.h"
#include "presentation/SoundFX.h"

namespace vorlan::test {
namespace {

struct Effects : PresentationFixture {
    SoundFX* MakeFX() {
        return Make<SoundFX>("SoundFX", 1, [](SoundFX& fx) {
            fx.progress = "ui_progress";
            fx.good = "ui_confirm";
            fx.bad = "ui_error";
        });
    }
    // What a clip sounds like as a plain one-shot at full volume.
    double Reference(const std::string& clip) {
        sys->PlayOneShot(clip, 1);
        Step();
        double r = Rms(Hear(0.2f));
        Hear(0.5f);  // let it end
        return r;
    }
};

TEST_F(Effects, SilentForTheFirstHundredthOfASecond) {
    auto* fx = MakeFX();
    EXPECT_EQ(fx->aS->volume, 0.0f);
    // Two 4 ms frames reach 0.008 s, still inside the silence; the third reaches 0.012 s and
    // passes the limit.
    Step(2, 0.004f);
    EXPECT_EQ(fx->aS->volume, 0.0f);
    Step(1, 0.004f);
    EXPECT_EQ(fx->aS->volume, 1.0f);
}

struct PlayCase {
    const char* clip;
    void (SoundFX::*play)();
};

TEST_F(Effects, EachSoundPlaysItsClipAtHalfVolumeAndTwoInOneFrameOverlap) {
    const PlayCase cases[] = {{"ui_progress", &SoundFX::PlayProgress},
                              {"ui_confirm", &SoundFX::PlayGood},
                              {"ui_error", &SoundFX::PlayBad}};
    auto* fx = MakeFX();
    // One default frame lasts about 0.017 s, which gets past the opening silence.
    Step();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.clip);
        double full = Reference(c.clip);
        // A silent clip would make the ratios below meaningless.
        ASSERT_GT(full, 0.01);
        (fx->*c.play)();
        Step();
        EXPECT_NEAR(Rms(Hear(0.2f)) / full, 0.5, 0.02);
        Hear(0.5f);
        (fx->*c.play)();
        (fx->*c.play)();
        Step();
        // Identical sounds started together add sample by sample, so 0.5 + 0.5 gives 1.0. If the
        // second call cut off the first, the ratio would stay at 0.5.
        EXPECT_NEAR(Rms(Hear(0.2f)) / full, 1.0, 0.04);
        Hear(0.5f);
    }
}

TEST_F(Effects, AnEffectOverPlayingMusicLeavesTheMusicPlaying) {
    auto* fx = MakeFX();
    fx->aS->clip = "test_sine_440";
    fx->aS->Play();
    Step();
    fx->PlayBad();
    Step();
    EXPECT_TRUE(fx->aS->isPlaying());
    EXPECT_EQ(sys->pool().Busy(), 1);
}

TEST_F(Effects, WithoutAnAudioSourceItPlaysNothing) {
    auto* o = world.CreateObject("SoundFX");
    auto* fx = o->AddComponent<SoundFX>();
    fx->good = "ui_confirm";
    fx->PlayGood();
    Step(3);
    EXPECT_EQ(SoundFX::_instance, fx);
    EXPECT_EQ(sys->pool().Busy(), 0);
    EXPECT_EQ(Rms(Hear(0.1f)), 0.0);
}

TEST_F(Effects, InstanceIsTheMostRecentlyCreated) {
    auto* a = MakeFX();
    auto* b = MakeFX();
    EXPECT_EQ(SoundFX::_instance, b);
    // Removing the older object must not clear an instance that already belongs to the newer one.
    world.Destroy(&a->gameObject());
    Step();
    EXPECT_EQ(SoundFX::_instance, b);
    world.Destroy(&b->gameObject());
    Step();
    EXPECT_EQ(SoundFX::_instance, nullptr);
}

}  // namespace
}  // namespace vorlan::test
