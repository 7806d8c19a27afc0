// A headless run builds no geometry at all, yet plays exactly as a run that
// draws every frame: the view notifications the game reacts to come from the
// renderers' bounds, not from their drawing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "RunHeadless.h"
#include "platform/app/App.h"
#include "platform/app/AppOptions.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

nlohmann::json RunGame(const std::string& name, std::vector<std::string> extra) {
    fs::path dir = fs::temp_directory_path() / ("vorlan_headless_drawing_" + std::to_string(getpid()));
    fs::create_directories(dir);
    std::string report = (dir / (name + ".json")).string();
    std::vector<std::string> args = {"--headless", "--assets", VORLAN_ASSETS, "--data-dir", (dir / name).string(),
                                     "--report", report, "--size", "384x216"};
    args.insert(args.end(), extra.begin(), extra.end());
    return test::RunHeadless(args, report);
}

TEST(HeadlessDrawing, ARunThatDrawsNothingEndsAsARunThatDrawsEveryFrame) {
    const std::string replay = std::string(VORLAN_TEST_FIXTURES) + "/app/caran-run.jsonl";
    const std::vector<std::string> run = {"--scene", "Caran", "--seed", "7", "--replay", replay, "--frames", "600"};
    nlohmann::json blind = RunGame("blind", run);
    std::vector<std::string> drawn = run;
    drawn.insert(drawn.end(), {"--screenshot", (fs::temp_directory_path() / ("vorlan_drawn_" + std::to_string(getpid()) + ".png")).string()});
    nlohmann::json seen = RunGame("drawn", drawn);
    ASSERT_TRUE(blind.is_object());
    ASSERT_TRUE(seen.is_object());
    EXPECT_EQ(blind["frames"], 600);
    EXPECT_EQ(blind["scene"], "Caran");
    EXPECT_EQ(blind["stateHash"], seen["stateHash"]);
    EXPECT_EQ(blind["liveEnemies"], seen["liveEnemies"]);
    // The run went somewhere: the mech walked and fought, so visibility mattered.
    ASSERT_TRUE(blind.contains("mech"));
    EXPECT_GT(blind["mech"]["position"][0].get<double>(), 40.0);
}

}  // namespace
}  // namespace engine
