// The run report says how long each scene took to load, whether it was built
// at once or in the background; a scene that failed is not listed.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/app/RunReport.h"
#include "platform/core/World.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

TEST(LoadTimes, EverySceneThatLoadedIsReportedWithItsTime) {
    std::string pattern = (fs::temp_directory_path() / "vorlan-loads-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const fs::path root = pattern;
    fs::create_directories(root / "scenes");
    std::ofstream(root / "project.json") << R"({"buildList": ["Near", "Far"]})";
    std::ofstream(root / "scenes" / "Far.json") << R"({"name": "Far", "objects": [{"name": "Rock"}]})";
    World world;
    world.SetAssetRoot(root.string());
    std::string err;
    ASSERT_TRUE(world.settings().LoadFile(world.AssetPath("project.json"), err)) << err;

    ASSERT_TRUE(world.LoadSceneFromText(R"({"name": "Near", "objects": []})", "near.json"));
    EXPECT_FALSE(world.LoadSceneFromText(R"({"name": "Broken", "objects": [)", "broken.json"));
    auto op = world.LoadSceneAsync("Far");
    for (int i = 0; i < 10 && !op->isDone; ++i) world.Frame(1.0f / 60);
    ASSERT_TRUE(op->isDone && !op->failed);

    const nlohmann::json loads = RunReport().Build(world)["loads"];
    ASSERT_EQ(loads.size(), 2u) << loads.dump();
    EXPECT_EQ(loads[0]["scene"], "Near");
    EXPECT_EQ(loads[1]["scene"], "Far");
    for (const auto& l : loads) EXPECT_GT(l["ms"].get<double>(), 0.0);
    fs::remove_all(root);
}

}  // namespace
}  // namespace engine
