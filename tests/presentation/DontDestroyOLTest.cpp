/*
 * Loads small scenes written as JSON text and checks whether a music object from one scene lives
 * on in the next. Each test loads a scene, steps the world so the components run, then holds the
 * DontDestroyOL through a Ref while further scenes are loaded. The name of the new scene decides
 * the outcome: LoadingScreen fades the music out, Title removes it at once, and the others tried
 * here leave it playing.
 */
#include <string>

#include "PresentationFixture.h"
#include "platform/core/Object.h"
#include "presentation/DontDestroyOL.h"

namespace vorlan::test {
namespace {

// A menu scene whose music object carries its track on.
std::string MenuScene(const std::string& name, const std::string& track) {
    // Name and track are pasted in unescaped, so they must not contain quotes or backslashes.
    return R"({"name": ")" + name + R"(", "objects": [{"name": "MenuMusic", "components": [
        {"type": "AudioSource", "clip": ")" + track + R"(", "loop": true, "volume": 0.1},
        {"type": "DontDestroyOL"}]}]})";
}
const std::string kPlainScene = R"({"name": "%", "objects": [{"name": "Ground"}]})";
std::string Plain(const std::string& name) {
    std::string s = kPlainScene;
    return s.replace(s.find('%'), 1, name);
}

struct Carried : PresentationFixture {
    // Returns null for several objects as well as for none, so a match with the first one also
    // proves that no second copy is left.
    DontDestroyOL* Only() {
        std::vector<DontDestroyOL*> all;
        world.FindObjectsOfType(all, true);
        return all.size() == 1 ? all.front() : nullptr;
    }
    // ASSERT_TRUE returns from the enclosing function, which therefore has to be void; a failure
    // ends this helper and not the calling test.
    void Load(const std::string& text) { ASSERT_TRUE(world.LoadSceneFromText(text, "scene.json")); }
};

TEST_F(Carried, OneMusicObjectSurvivesLoadsAndALaterCopyRemovesItself) {
    Load(MenuScene("VorlanChoose", "menu_theme"));
    Step();
    // A Ref tests false once its object is destroyed, which lets the tests ask whether the music
    // is still there.
    engine::Ref<DontDestroyOL> first(Only());
    ASSERT_TRUE(first);
    ASSERT_TRUE(first->aS->isPlaying());
    Hear(0.5f);
    float playedFor = first->aS->time();
    // This scene's copy names another clip, so the clip found afterwards tells which of the two
    // objects survived.
    Load(MenuScene("VorlanGarage", "test_sine_440"));
    Step(2);
    Hear(0.2f);
    ASSERT_EQ(Only(), first.get());
    EXPECT_EQ(first->aS->clip, "menu_theme");
    EXPECT_GT(first->aS->time(), playedFor);  // carried on, not restarted
    EXPECT_FALSE(first->killSelf);
    Load(Plain("LevelChoose"));
    Step();
    EXPECT_EQ(Only(), first.get());
}

TEST_F(Carried, LoadingScreenFadesItAndRemovesItAfterTwoSeconds) {
    Load(MenuScene("LevelChoose", "menu_theme"));
    Step();
    engine::Ref<DontDestroyOL> music(Only());
    Load(Plain("LoadingScreen"));
    // The flag is set during the load itself, before any frame has run.
    EXPECT_TRUE(music->killSelf);
    Step(60);
    // Each frame keeps (1 - 2 x frame time) of the volume.
    EXPECT_NEAR(music->aS->volume, 0.1f * std::pow(1 - 2 * kFrame, 60.0f), 1e-4f);
    // That makes 115 frames, just short of two seconds; seven more bring it to 122, just past.
    Step(55);
    EXPECT_TRUE(music);
    Step(7);
    EXPECT_FALSE(music);
}

TEST_F(Carried, ReturningToTitleRemovesItAtOnce) {
    Load(MenuScene("CreditsScene", "menu_theme"));
    Step();
    engine::Ref<DontDestroyOL> music(Only());
    Load(Plain("Title"));
    EXPECT_TRUE(music->killSelf);
    Step();
    EXPECT_FALSE(music);
}

TEST_F(Carried, TheTitlesOwnMusicPlaysOnAndAReturnToTheTitleStartsItsNewCopy) {
    Load(MenuScene("Title", "menu_theme"));
    Step(2);
    engine::Ref<DontDestroyOL> first(Only());
    ASSERT_TRUE(first);
    EXPECT_FALSE(first->killSelf);
    Load(Plain("PrologueCutScene"));
    Step(2);
    EXPECT_EQ(Only(), first.get());
    Load(MenuScene("Title", "menu_theme"));
    Step(2);
    // Here the carried object goes and the new scene's copy stays, the reverse of what happens
    // between other menu scenes.
    EXPECT_FALSE(first);
    DontDestroyOL* again = Only();
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(again->killSelf);
    EXPECT_TRUE(again->aS->isPlaying());
}

TEST_F(Carried, OtherScenesLeaveItAlone) {
    Load(MenuScene("VorlanChoose", "menu_theme"));
    Step();
    engine::Ref<DontDestroyOL> music(Only());
    for (const char* scene : {"PrologueCutScene", "VorlanGarage", "LevelChoose"}) {
        Load(Plain(scene));
        Step(10);
        ASSERT_TRUE(music) << scene;
        EXPECT_FALSE(music->killSelf);
        EXPECT_FLOAT_EQ(music->aS->volume, 0.1f);
    }
}

}  // namespace
}  // namespace vorlan::test
