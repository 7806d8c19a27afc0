#pragma once
// A scene as the game ships and runs it: the project's settings and input
// bindings, a settings file of its own, no sound device; the level start
// beams the stored mech in.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/render/RenderSystem.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/InputBindings.h"
#include "platform/store/Prefs.h"
#include "player/VorlanControl.h"

namespace vorlan::playertest {

class ShippedScene {
protected:
    static constexpr float kDt = 1.0f / 60;

    engine::World world;
    engine::Input input;
    VorlanControl* mech = nullptr;

    ~ShippedScene() {
        std::error_code ec;
        if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
    }
    // Settings, bindings and a fresh store; stored keys may be set after it.
    void OpenGame(const std::string& tag) {
        world.SetAssetRoot(VORLAN_ASSETS);
        std::string err;
        ASSERT_TRUE(world.settings().LoadFile(world.AssetPath("project.json"), err)) << err;
        world.GetSubsystem<engine::AudioSystem>().Init(engine::AudioBackend::Silent);
        // What these tests read is the game's state, not pixels: no geometry, as headless.
        world.GetSubsystem<engine::RenderSystem>().SetDrawing(false);
        input.MakeCurrent();
        input.SetBindings(engine::InputBindings::Load(world.settings().Section("input"), "project.json", ""));
        dir_ = std::filesystem::temp_directory_path() / ("vorlan_" + tag + "_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        ASSERT_TRUE(engine::Prefs::Open((dir_ / "settings.json").string()));
    }
    // Loads the scene and plays the beam-in and landing.
    void LoadLevel(const char* scene, int settleFrames) {
        ASSERT_TRUE(world.LoadSceneNow(scene));
        Frames(settleFrames);
        mech = world.FindObjectOfType<VorlanControl>();
        ASSERT_NE(mech, nullptr);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            input.BeginFrame();
            world.Frame(kDt);
        }
    }

private:
    std::filesystem::path dir_;
};

}  // namespace vorlan::playertest
