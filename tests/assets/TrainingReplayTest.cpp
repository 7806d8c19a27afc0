// The training played from outside as a player would, on both mechs, by keys
// and by touch: recorded input from the mech choice through every lesson to
// the first planet, run by the headless game. training-behemoth-keys and
// training-phoenix-touch are played in the campaign (tests/flow/chain/CampaignTest.cpp).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "RunHeadless.h"
#include "platform/app/App.h"
#include "platform/app/AppOptions.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

nlohmann::json RunGame(const std::string& name, const std::string& replay, int frames) {
    fs::path dir = fs::temp_directory_path() / ("vorlan_training_replay_" + std::to_string(getpid()));
    fs::create_directories(dir);
    const std::string report = (dir / (name + ".json")).string();
    const std::vector<std::string> args = {"--headless", "--assets", VORLAN_ASSETS, "--data-dir", (dir / name).string(),
                                           "--report", report, "--size", "1280x720", "--seed", "1",
                                           "--scene", "VorlanChoose", "--replay", replay,
                                           "--frames", std::to_string(frames)};
    nlohmann::json out = test::RunHeadless(args, report);
    std::error_code ec;
    fs::remove_all(dir, ec);
    return out;
}

struct Run {
    const char* file;
    std::vector<int> lessons;  // every instruction shown, in order
    int endFrame = 2200;       // after the last NEXT, still fading out
};

void PrintTo(const Run& r, std::ostream* os) { *os << r.file; }

class TrainingReplay : public ::testing::TestWithParam<Run> {};

TEST_P(TrainingReplay, PlaysEveryLessonAndGoesOnToCaran) {
    const std::string replay = std::string(VORLAN_TEST_FIXTURES) + "/app/" + GetParam().file;
    // Just after the last NEXT: still in the hangar, fading out.
    nlohmann::json end = RunGame("end", replay, GetParam().endFrame);
    ASSERT_TRUE(end.is_object());
    EXPECT_EQ(end["scene"], "TrainingRoom");
    ASSERT_TRUE(end["tutorial"].is_object()) << end.dump();
    EXPECT_EQ(end["tutorial"]["seen"].get<std::vector<int>>(), GetParam().lessons);
    ASSERT_TRUE(end["mech"].is_object());
    EXPECT_GT(end["mech"]["health"].get<double>(), 0);
    // Silence needs no samples: every sound played, none synthesised.
    ASSERT_TRUE(end["sounds"].is_object()) << end.dump();
    EXPECT_EQ(end["sounds"]["effectsMade"], 0);
    // Through the loading screen to the first planet.
    nlohmann::json after = RunGame("after", replay, 2500);
    ASSERT_TRUE(after.is_object());
    EXPECT_EQ(after["scene"], "Caran");
}

const std::vector<int> kBehemoth = {0, 1, 2, 3, 4, 5, 6, 7, 9, 10, 12, 13};
const std::vector<int> kPhoenix = {0, 1, 2, 3, 4, 5, 6, 8, 9, 11, 12, 13};

INSTANTIATE_TEST_SUITE_P(Replays, TrainingReplay,
                         ::testing::Values(Run{"training-behemoth-touch.jsonl", kBehemoth},
                                           Run{"training-phoenix-keys.jsonl", kPhoenix},
                                           Run{"training-behemoth-pad.jsonl", kBehemoth, 1900}),
                         [](const auto& info) {
                             std::string n = info.param.file;
                             n = n.substr(0, n.find('.'));
                             for (char& c : n)
                                 if (c == '-') c = '_';
                             return n;
                         });

}  // namespace
}  // namespace engine
