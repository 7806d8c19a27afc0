/*
 * Checks how background music eases towards a volume ceiling, fades out, changes track and is
 * silenced by other components. Most tests create a manager, step the world and read its source's
 * volume; a few measure the sound that comes out. The stored slider value is read when the manager
 * is created, so it has to be set first, and later changes go through maxVolume. The turnOff flag
 * links the rest: FadeOut, FadeOutMusic and TurnOffMusic raise it, loading a track clears it, and
 * the following frames move the volume accordingly.
 */
#include <cmath>

#include "PresentationFixture.h"
#include "common/StoredKeys.h"
#include "platform/core/Object.h"
#include "presentation/FadeOutMusic.h"
#include "presentation/MusicManager.h"
#include "presentation/TurnOffMusic.h"

namespace vorlan::test {
namespace {

using engine::Prefs;
constexpr const char* kTrack = "test_sine_440";

struct Music : PresentationFixture {
    MusicManager* MakeMusic(float sourceVolume = 0, const std::string& track = kTrack) {
        // The callback sets startMusic before the manager starts, so the track is already playing
        // when this returns.
        return Make<MusicManager>("Music", sourceVolume,
                                  [&](MusicManager& m) { m.startMusic = track; });
    }
    float Volume(const MusicManager* m) const { return m->aS->volume; }
};

struct CeilingCase {
    const char* name;
    // When false the key is left absent and musicVolume is ignored.
    bool stored;
    float musicVolume;
    float startVolume;
    float ceiling;
};

TEST_F(Music, CeilingIsTheStoredMusicVolumeTimesATenthAndTheMusicSettlesThere) {
    const CeilingCase cases[] = {
        {"absent reads as 1", false, 0, 0, 0.1f},
        {"full slider", true, 1, 0, 0.1f},
        {"half slider", true, 0.5f, 0, 0.05f},
        {"muted, eased down from the editor's volume", true, 0, 0.3f, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Prefs::DeleteAll();
        if (c.stored) keys::MusicVolume.Set(c.musicVolume);
        auto* m = MakeMusic(c.startVolume);
        EXPECT_FLOAT_EQ(m->maxVolume, c.ceiling);
        EXPECT_EQ(m->aS->clip, kTrack);
        EXPECT_TRUE(m->aS->isPlaying());
        // At a physics step of 0.02 each frame closes 4% of the gap, so after 400 frames even the
        // 0.3 of the muted case has shrunk far below the tolerance.
        Step(400);
        EXPECT_NEAR(Volume(m), c.ceiling, 1e-4f);
        world.Destroy(&m->gameObject());
        Step();
    }
}

struct EaseCase {
    float frame;
    float fixedStep;
};

// Each frame closes 2 x the physics step of the gap, whatever the frame time.
TEST_F(Music, EasesUpByTwiceThePhysicsStepPerFrame) {
    for (EaseCase c : {EaseCase{1.0f / 60, 0.02f}, EaseCase{1.0f / 30, 0.02f}, EaseCase{1.0f / 60, 0.01f}}) {
        SCOPED_TRACE(testing::Message() << "frame " << c.frame << " step " << c.fixedStep);
        world.time().fixedDeltaTime = c.fixedStep;
        auto* m = MakeMusic(0);
        Step(10, c.frame);
        // The gap shrinks by the same factor each frame, so ten frames leave (1 - 2 x step) to the
        // tenth power of it. A step of 0.02 gives about 0.034 and 0.01 gives about 0.018; the two
        // frame times at 0.02 share one result.
        float expected = 0.1f * (1 - std::pow(1 - 2 * c.fixedStep, 10.0f));
        EXPECT_NEAR(Volume(m), expected, 1e-5f);
        world.Destroy(&m->gameObject());
        Step();
    }
}

TEST_F(Music, FadeOutTakesOneSecondFromTheCeilingAndComesBackWhenCleared) {
    auto* m = MakeMusic(0);
    // Passing true jumps straight to the ceiling, which gives the fade a known start.
    m->LoadNewMusic(kTrack, true);
    EXPECT_FLOAT_EQ(Volume(m), 0.1f);
    m->FadeOut();
    EXPECT_TRUE(m->turnOff);
    Step(30);
    // Half a second takes off half the volume: the fade is a straight line, unlike the easing. The
    // 32 further frames run two past the full second, so that rounding cannot leave a remainder.
    EXPECT_NEAR(Volume(m), 0.05f, 0.001f);
    Step(32);
    EXPECT_EQ(Volume(m), 0.0f);
    Step(10);
    EXPECT_EQ(Volume(m), 0.0f);
    EXPECT_TRUE(m->aS->isPlaying());  // silent, not stopped
    m->turnOff = false;
    Step(90);
    EXPECT_GT(Volume(m), 0.095f);
}

TEST_F(Music, NewTrackWhileFadingPlaysFromTheStartAndStaysUp) {
    auto* m = MakeMusic(0);
    Step(60);
    m->turnOff = true;
    Step(20);
    // Loading has to clear turnOff, or the running fade would pull the new track down to silence
    // as well.
    m->LoadNewMusic("menu_theme", true);
    EXPECT_FALSE(m->turnOff);
    EXPECT_EQ(m->aS->clip, "menu_theme");
    EXPECT_FLOAT_EQ(Volume(m), 0.1f);
    EXPECT_LT(m->aS->time(), 0.05f);
    Step(60);
    EXPECT_FLOAT_EQ(Volume(m), 0.1f);
    EXPECT_TRUE(m->aS->isPlaying());
}

TEST_F(Music, QuietNewTrackKeepsTheVolumeAndEasesUp) {
    auto* m = MakeMusic(0);
    Step(5);
    // Five frames leave the volume partway up, so both a jump to the ceiling and a drop to zero
    // would be noticed.
    float before = Volume(m);
    m->LoadNewMusic("menu_theme", false);
    EXPECT_FLOAT_EQ(Volume(m), before);
    Step(5);
    EXPECT_GT(Volume(m), before);
}

TEST_F(Music, RaisingTheSliderBringsMutedMusicBackInTheSameScene) {
    keys::MusicVolume.Set(0);
    auto* m = MakeMusic(0.1f);
    Step(400);
    EXPECT_LT(Volume(m), 1e-4f);
    EXPECT_LT(Rms(Hear(0.2f)), 1e-4);
    // Writing the stored key would not reach this manager, which has already read it. 0.7 of the
    // slider becomes a ceiling of 0.07.
    m->maxVolume = 0.7f * MusicManager::kVolumeScale;  // what the options slider writes
    Step(400);
    EXPECT_NEAR(Volume(m), 0.07f, 1e-4f);
}

TEST_F(Music, IsHeardAtTheCeilingUnderFullLevelEffects) {
    auto* loud = world.CreateObject("Reference")->AddComponent<engine::AudioSource>();
    loud->playOnAwake = false;
    loud->clip = kTrack;
    loud->loop = true;
    loud->Play();
    Step();
    double full = Rms(Hear(0.3f));
    // The reference must be silent before the music is measured, or the two would add up. Dividing
    // by its level cancels the loudness of the tone itself and leaves 0.5 x 0.1 = 0.05.
    loud->Stop();
    keys::MusicVolume.Set(0.5f);
    auto* m = MakeMusic(0);
    m->LoadNewMusic(kTrack, true);
    Step();
    EXPECT_NEAR(Rms(Hear(0.3f)) / full, 0.05, 0.005);
}

TEST_F(Music, InstanceIsTheMostRecentlyCreated) {
    auto* a = MakeMusic();
    EXPECT_EQ(MusicManager::_instance, a);
    auto* b = MakeMusic();
    EXPECT_EQ(MusicManager::_instance, b);
    // The older manager is still alive, but the pointer does not fall back to it.
    world.Destroy(&b->gameObject());
    Step();
    EXPECT_EQ(MusicManager::_instance, nullptr);  // never left pointing at a dead one
}

TEST_F(Music, WithoutAnAudioSourceNothingBreaks) {
    auto* o = world.CreateObject("Music");
    o->SetActive(false);
    auto* m = o->AddComponent<MusicManager>();
    m->startMusic = kTrack;
    // Activation, loading and stepping all run with no source to act on, and none of them may
    // depend on one.
    o->SetActive(true);
    m->LoadNewMusic(kTrack, true);
    EXPECT_FALSE(m->turnOff);
    Step(5);
    EXPECT_EQ(Rms(Hear(0.1f)), 0.0);
}

TEST_F(Music, FadeOutMusicFadesEachTimeItIsEnabled) {
    auto* m = MakeMusic();
    auto* fader = world.CreateObject("Fader");
    fader->SetActive(false);
    fader->AddComponent<FadeOutMusic>();
    EXPECT_FALSE(m->turnOff);
    fader->SetActive(true);
    EXPECT_TRUE(m->turnOff);
    m->turnOff = false;
    // Disabling neither raises nor clears the flag; it only makes the next enabling count again.
    fader->SetActive(false);
    EXPECT_FALSE(m->turnOff);
    fader->SetActive(true);
    EXPECT_TRUE(m->turnOff);
}

TEST_F(Music, TurnOffMusicTriggerActsOnTheFirstPlayerOnly) {
    auto* m = MakeMusic();
    auto* trigger = world.CreateObject("Silence")->AddComponent<TurnOffMusic>();
    auto* enemy = world.CreateObject("Grunt");
    enemy->SetTag("Enemy");
    auto* player = world.CreateObject("MAIN");
    player->SetTag("Player");
    // An object without the player's tag must not use up the trigger, or the player coming after
    // it would no longer stop the music.
    trigger->Enter(*enemy);
    EXPECT_FALSE(m->turnOff);
    EXPECT_FALSE(trigger->used);
    trigger->Enter(*player);
    EXPECT_TRUE(m->turnOff);
    EXPECT_TRUE(trigger->used);
    // Clearing the flag by hand makes the second entry visible: if the trigger still acted,
    // turnOff would be true again.
    m->turnOff = false;  // the mech respawns and the music returns
    trigger->Enter(*player);
    EXPECT_FALSE(m->turnOff);
}

TEST_F(Music, TurnOffMusicWithoutAMusicPlayerStillMarksItselfUsed) {
    auto* trigger = world.CreateObject("Silence")->AddComponent<TurnOffMusic>();
    auto* player = world.CreateObject("MAIN");
    player->SetTag("Player");
    ASSERT_EQ(MusicManager::_instance, nullptr);
    // With no manager there is nothing to fade, yet the trigger is spent all the same.
    trigger->Enter(*player);
    EXPECT_TRUE(trigger->used);
}

}  // namespace
}  // namespace vorlan::test
