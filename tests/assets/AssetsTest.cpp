// Loads every scene and template the game ships, runs each scene for a few
// frames headless, and checks that nothing was reported.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/input/Input.h"
#include "platform/input/InputBindings.h"
#include "platform/store/Prefs.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> Names(const std::string& folder) {
    std::vector<std::string> out;
    fs::path dir = fs::path(VORLAN_ASSETS) / folder;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return out;
    for (auto& e : fs::directory_iterator(dir))
        if (e.path().extension() == ".json") out.push_back(e.path().stem().string());
    std::sort(out.begin(), out.end());
    return out;
}

// Each scene runs as the game would run it: bound input, a settings file, no sound device.
class Assets : public ::testing::Test {
protected:
    Input input;
    void Prepare(World& w) {
        w.SetAssetRoot(VORLAN_ASSETS);
        std::string err;
        ASSERT_TRUE(w.settings().LoadFile(w.AssetPath("project.json"), err)) << err;
        w.GetSubsystem<AudioSystem>().Init(AudioBackend::Silent);
        input.MakeCurrent();
        input.SetBindings(InputBindings::Load(w.settings().Section("input"), "project.json input", ""));
        fs::path dir = fs::temp_directory_path() / ("vorlan_assets_" + std::to_string(getpid()));
        fs::create_directories(dir);
        Prefs::Open((dir / "settings.json").string());
    }
};

TEST_F(Assets, ProjectSettingsNameTheFirstSceneAndTheGameLayers) {
    World w;
    Prepare(w);
    ASSERT_FALSE(w.settings().buildList.empty());
    EXPECT_EQ(w.settings().buildList.front(), "Init");
    for (const char* layer : {"Player", "Enemy", "EnemyIgnorePlayer", "EnemyKiller", "Floor", "Water",
                              "Quicksand", "Lava", "Shield", "Stalactite", "TransparentFX"})
        EXPECT_GE(w.settings().NameToLayer(layer), 0) << layer;
    for (const char* tag : {"Player", "PlayerSpace", "Enemy", "Player Bullet", "DeathBox", "Cinematic",
                            "Elevator", "CheckPoint", "Respawn"})
        EXPECT_TRUE(w.settings().HasTag(tag)) << tag;
}

// A shot that met a downed flier or a dying walker would bounce on against it
// for ever, neither a hit nor free: the mech's shots fly through them.
TEST_F(Assets, TheMechsShotsPassThroughDownedEnemiesAndStopAtLiveOnes) {
    for (const char* layer : {"EnemyIgnorePlayer", "Enemy"}) {
        SCOPED_TRACE(layer);
        World w;
        Prepare(w);
        w.MakeCurrent();
        Object* wreck = w.CreateObject("Wreck");
        wreck->SetLayer(w.settings().NameToLayer(layer));
        wreck->transform().SetPosition({2, 0, 0});
        wreck->AddComponent<BoxCollider2D>()->size = {1, 3};
        Object* shot = w.CreateObject("Shot");
        shot->SetLayer(w.settings().NameToLayer("PlayerBullet"));
        auto* body = shot->AddComponent<Rigidbody2D>();
        body->gravityScale = 0;
        shot->AddComponent<CircleCollider2D>()->radius = 0.1f;
        w.Frame(0);
        body->SetVelocity({20, 0});
        for (int i = 0; i < 30; ++i) w.Frame(1.0f / 60);
        const bool through = shot->transform().position().x > 4;
        EXPECT_EQ(through, std::string(layer) == "EnemyIgnorePlayer");
    }
}

TEST_F(Assets, EveryTemplateLoadsWithoutAProblem) {
    for (const std::string& name : Names("templates")) {
        World w;
        Prepare(w);
        LogCapture cap;
        std::string err;
        EXPECT_TRUE(w.LoadTemplate(name, err)) << name << ": " << err;
        EXPECT_EQ(cap.Problems(), 0) << name << ":\n" << cap.Text();
    }
}

TEST_F(Assets, EverySceneLoadsAndRunsWithoutAProblem) {
    auto scenes = Names("scenes");
    ASSERT_FALSE(scenes.empty());
    for (const std::string& name : scenes) {
        World w;
        Prepare(w);
        LogCapture cap;
        EXPECT_TRUE(w.LoadSceneNow(name)) << name << ":\n" << cap.Text();
        for (int i = 0; i < 5; ++i) w.Frame(1.0f / 60);
        EXPECT_EQ(cap.Problems(), 0) << name << ":\n" << cap.Text();
    }
}

}  // namespace
}  // namespace engine
