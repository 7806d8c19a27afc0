// Each boss arena fought and won headless by a recorded player: the replay
// (a fixed seed and frame time) must still beat the boss without losing a
// life, so a change to a fight that makes the recorded play fail shows here.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/app/App.h"
#include "platform/app/AppOptions.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

struct Arena {
    const char* scene;
    const char* replay;  // under tests/fixtures/app
    int frames;
    const char* bossClass;
    const char* beaten;  // the boss's reported state once beaten
};
void PrintTo(const Arena& a, std::ostream* os) { *os << a.scene; }

class BossArenaRun : public ::testing::TestWithParam<Arena> {};

TEST_P(BossArenaRun, TheRecordedPlayBeatsTheBossWithoutLosingALife) {
    const Arena& a = GetParam();
    fs::path dir = fs::temp_directory_path() / ("vorlan_bossarena_" + std::string(a.scene) + std::to_string(getpid()));
    fs::create_directories(dir);
    const std::string report = (dir / "report.json").string();
    const std::string replay = std::string(VORLAN_TEST_FIXTURES) + "/app/" + a.replay;
    std::vector<std::string> args = {"--headless", "--assets", VORLAN_ASSETS, "--data-dir", (dir / "data").string(),
                                     "--report", report, "--scene", a.scene, "--seed", "1", "--replay", replay,
                                     "--frames", std::to_string(a.frames)};
    AppOptions opt;
    std::string err;
    ASSERT_TRUE(ParseAppOptions(args, opt, err)) << err;
    ASSERT_EQ(RunApp(opt, "vorlan", "", "test"), 0);
    std::ifstream f(report);
    const nlohmann::json r = nlohmann::json::parse(f, nullptr, false);
    ASSERT_TRUE(r.is_object());
    ASSERT_TRUE(r.contains("mech"));
    EXPECT_EQ(r["mech"]["deaths"], 0);
    bool found = false;
    for (const auto& b : r["bosses"])
        if (b["class"] == a.bossClass) {
            found = true;
            EXPECT_EQ(b["state"], a.beaten);
        }
    EXPECT_TRUE(found) << "no " << a.bossClass << " in the report";
    std::error_code ec;
    fs::remove_all(dir, ec);
}

INSTANTIATE_TEST_SUITE_P(Arenas, BossArenaRun,
                         ::testing::Values(Arena{"MagmaArena", "magma-arena.jsonl", 3100, "EMagmaBoss", "dead"}),
                         [](const auto& i) { return std::string(i.param.scene); });

}  // namespace
}  // namespace engine
