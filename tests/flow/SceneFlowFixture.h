#pragma once
// A world on the game's data with the project's build list, an empty store
// of its own, stepped in fixed frames.
#include <string>

#include "FlowStoreFixture.h"
#include "platform/core/World.h"

namespace flowtest {

inline constexpr float kFrame = 1.0f / 60;

class WorldFixture : public StoreFixture {
protected:
    engine::World world;
    void SetUp() override {
        StoreFixture::SetUp();
        UseAssets(VORLAN_ASSETS);
        world.time().fixedDeltaTime = 0.02f;
    }
    void UseAssets(const std::string& root) {
        world.SetAssetRoot(root);
        std::string err;
        ASSERT_TRUE(world.settings().LoadFile(world.AssetPath("project.json"), err)) << err;
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Frame(kFrame);
    }
    void StepSeconds(float s) { Step(static_cast<int>(s / kFrame + 0.5f)); }
    void Load(const std::string& text) { ASSERT_TRUE(world.LoadSceneFromText(text, "scene.json")); }
};

}  // namespace flowtest
