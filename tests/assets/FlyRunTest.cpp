// Scripted flights through "FlyScene" as a tester flies it, played back with
// --replay semantics: from the launch through the stage's exit, the transit
// ("SpaceDock") and on into "Space Scene". By keys, by keys in hard mode, and
// by touch on the on-screen stick and fire button. The replays are input
// only: re-record them (tests/fixtures/app/fly-*.jsonl) when the stage changes
// on purpose.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "RunHeadless.h"
#include "platform/app/App.h"
#include "platform/app/AppOptions.h"
#include "platform/store/PrefStore.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

struct Flight {
    const char* name;
    const char* replay;
    bool hard;
    int seconds;  // to the stronghold, with the deaths this run takes
};

nlohmann::json Fly(const Flight& f, int frames) {
    fs::path dir = fs::temp_directory_path() / ("vorlan_flyrun_" + std::string(f.name) + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    if (f.hard) {
        // The stored progress the run starts from: hard mode on.
        std::ofstream(SettingsPath(dir.string())) << R"({"version": 1, "values": {"HardMode": {"int": 1}}})";
    }
    const std::string report = (dir / "report.json").string();
    const std::vector<std::string> args = {
        "--headless", "--assets", VORLAN_ASSETS, "--data-dir", dir.string(), "--report", report,
        "--scene", "FlyScene", "--seed", "1", "--replay", std::string(VORLAN_TEST_FIXTURES) + "/app/" + f.replay,
        "--frames", std::to_string(frames)};
    nlohmann::json r = test::RunHeadless(args, report);
    std::error_code ec;
    fs::remove_all(dir, ec);
    return r;
}

class FlyRun : public ::testing::TestWithParam<Flight> {};

TEST_P(FlyRun, TheFlightReachesTheStrongholdThroughTheDock) {
    // A minute and a half in: flying, inside the band, shooting things down.
    const nlohmann::json mid = Fly(GetParam(), 60 * 90);
    ASSERT_TRUE(mid.is_object());
    EXPECT_EQ(mid["scene"], "FlyScene");
    ASSERT_TRUE(mid.contains("ship") && mid["ship"].is_object()) << mid.dump().substr(0, 400);
    EXPECT_TRUE(mid["ship"]["flying"].get<bool>());
    EXPECT_GT(mid["ship"]["position"][0].get<double>(), 200);
    EXPECT_LE(std::fabs(mid["ship"]["position"][1].get<double>()), 5.5 + 1e-3);
    EXPECT_GT(mid["ship"]["credits"].get<int>(), 0);
    EXPECT_FALSE(mid["enemies"].empty()) << "enemy ships are listed with the enemies";
    // To the end: the exit, the transit's 8 s, the stronghold.
    const nlohmann::json end = Fly(GetParam(), 60 * GetParam().seconds);
    ASSERT_TRUE(end.is_object());
    EXPECT_EQ(end["scene"], "Space Scene") << end.dump().substr(0, 600);
}

INSTANTIATE_TEST_SUITE_P(Flights, FlyRun,
                         ::testing::Values(Flight{"Keys", "fly-run.jsonl", false, 190},
                                           Flight{"HardMode", "fly-hard.jsonl", true, 215},
                                           Flight{"Touch", "fly-touch.jsonl", false, 200}),
                         [](const auto& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace engine
