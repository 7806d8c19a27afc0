// "Caran" played from its start to the victory screen by checked-in replays,
// one per mech, through the game's own --replay run. They are written by
// tests/assets/CaranPilot.cpp, a scripted player that runs the app's own loop:
//   CARAN_PILOT_UPGRADES=4 build/dev/tests/assets/caran_pilot Behemoth 0 FILE
// with FILE tests/fixtures/app/caran-victory-behemoth.jsonl (it writes FILE.frames too).
// Record them again when the level changes on purpose.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "RunHeadless.h"
#include "flow/LevelFinish.h"
#include "platform/app/App.h"
#include "platform/app/AppOptions.h"
#include "platform/store/PrefStore.h"
#include "platform/store/Prefs.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

struct VictoryCase {
    const char* mech;
    int upgrades;  // the garage's health and gun levels the pilot played with
    const char* file;
};

const VictoryCase kRuns[] = {{"Behemoth", 4, "caran-victory-behemoth.jsonl"},
                             {"Phoenix", 4, "caran-victory-phoenix.jsonl"}};

void PrintTo(const VictoryCase& r, std::ostream* os) { *os << r.mech; }

class CaranVictory : public ::testing::TestWithParam<VictoryCase> {
protected:
    fs::path dir;
    void TearDown() override {
        std::error_code ec;
        if (!dir.empty()) fs::remove_all(dir, ec);
    }
};

TEST_P(CaranVictory, TheReplayPlaysTheLevelFromItsStartToTheVictoryScreen) {
    const VictoryCase& r = GetParam();
    const fs::path replay = fs::path(VORLAN_TEST_FIXTURES) / "app" / r.file;
    int frames = 0;
    std::ifstream(replay.string() + ".frames") >> frames;
    ASSERT_GT(frames, 0) << "no frame count beside " << replay;

    // The store the pilot played with: the mech and the garage's levels.
    dir = fs::temp_directory_path() / ("vorlan_caranvictory_" + std::string(r.mech) + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    ASSERT_TRUE(Prefs::Open(SettingsPath(dir.string())));
    Prefs::SetString("VorlanType", r.mech);
    for (const char* key : {"HealthUpgrade", "PistolDamage", "LaserDamage", "SMGDamage"}) Prefs::SetInt(key, r.upgrades);
    Prefs::Save();

    const fs::path report = dir / "report.json";
    const std::vector<std::string> args = {"--headless", "--assets", VORLAN_ASSETS, "--data-dir", dir.string(),
                                           "--seed", "1", "--scene", "Caran", "--replay", replay.string(),
                                           "--frames", std::to_string(frames), "--report", report.string()};
    const int before = vorlan::FinishLevel::finishes;
    const nlohmann::json j = test::RunHeadless(args, report.string());
    EXPECT_EQ(vorlan::FinishLevel::finishes, before + 1) << r.mech << " did not cross the finish";
    ASSERT_TRUE(j.is_object());
    EXPECT_EQ(j["scene"], "Caran");
    ASSERT_TRUE(j.contains("victory")) << "the victory screen is up at the end";
    const nlohmann::json bosses = j["bosses"];
    for (const auto& b : bosses) {
        if (b["class"] == "EInterceptor") {
            EXPECT_LE(b["health"].get<int>(), 0) << "the interceptor is down";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Replays, CaranVictory, ::testing::ValuesIn(kRuns),
                         [](const auto& info) { return std::string(info.param.mech); });

}  // namespace
}  // namespace engine
