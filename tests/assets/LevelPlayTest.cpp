// Plays the first level headless: the level start places the mech at "Spawn",
// "hold right" walks it, and it must have gone right and still be alive.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/audio/AudioSystem.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/InputBindings.h"
#include "platform/input/InputEvent.h"
#include "platform/store/Prefs.h"
#include "player/VorlanControl.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

TEST(LevelPlay, HoldingRightInCaranWalksTheMechRightAndKeepsItAlive) {
    World w;
    Input input;
    w.SetAssetRoot(VORLAN_ASSETS);
    std::string err;
    ASSERT_TRUE(w.settings().LoadFile(w.AssetPath("project.json"), err)) << err;
    w.GetSubsystem<AudioSystem>().Init(AudioBackend::Silent);
    input.MakeCurrent();
    input.SetBindings(InputBindings::Load(w.settings().Section("input"), "project.json input", ""));
    fs::path dir = fs::temp_directory_path() / ("vorlan_levelplay_" + std::to_string(getpid()));
    fs::create_directories(dir);
    Prefs::Open((dir / "settings.json").string());

    ASSERT_TRUE(w.LoadSceneNow("Caran"));
    Object* spawn = w.Find("Spawn");
    ASSERT_NE(spawn, nullptr);
    const float startX = spawn->transform().position().x;

    const float dt = 1.0f / 60;
    for (int i = 0; i < 150; ++i) {  // the beam-in and landing
        input.BeginFrame();
        w.Frame(dt);
    }
    // The controller renames its object after each state; find it by type.
    auto* control = w.FindObjectOfType<vorlan::VorlanControl>();
    ASSERT_NE(control, nullptr);
    Object* mech = &control->gameObject();

    for (int i = 0; i < 180; ++i) {  // three seconds of "hold right"
        input.BeginFrame();
        if (i == 0) input.Apply(InputEvent::MakeKey(Key::RightArrow, true));
        w.Frame(dt);
    }
    EXPECT_GT(mech->transform().position().x, startX + 10);
    EXPECT_GT(control->health, 0);
    EXPECT_EQ(control->lives, 3);
}

}  // namespace
}  // namespace engine
