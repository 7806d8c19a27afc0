#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/app/App.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/store/Prefs.h"

namespace engine {
namespace {

// Walks with the horizontal axis, hops on "Jump", and wobbles with the random
// generator, so a run's end state depends on input, seed and frame order.
class TestDrifter : public Component {
public:
    float speed = 1;
    int hops = 0;
    void Update() override {
        Vec3 p = transform().localPosition();
        p.x += Input::GetAxisRaw("Horizontal") * speed * Time::deltaTime();
        if (Input::GetButtonDown("Jump")) {
            ++hops;
            p.y += 1;
            world().CreateObject("hop" + std::to_string(hops))->transform().SetPosition({p.x, Random::Range(0.0f, 3.0f), 0});
        }
        p.z = Random::Range(-0.01f, 0.01f);
        transform().SetLocalPosition(p);
    }
};
const auto reg = RegisterType<TestDrifter>("TestDrifter").Field("speed", &TestDrifter::speed);

// Counts the runs in the stored settings and starts that far along: a run's
// end depends on what the store held when it began.
class TestRunCounter : public Component {
public:
    void Awake() override {
        int runs = Prefs::GetInt("Runs");
        Prefs::SetInt("Runs", runs + 1);
        Prefs::Save();
        transform().SetPosition({static_cast<float>(runs), 0, 0});
    }
};
const auto counterReg = RegisterType<TestRunCounter>("TestRunCounter");

namespace fs = std::filesystem;

struct RunResult {
    int status;
    nlohmann::json report;
};

RunResult RunGame(std::vector<std::string> extra) {
    static int n = 0;
    fs::path dir = fs::temp_directory_path() / ("vorlan_app_test_" + std::to_string(getpid()));
    fs::create_directories(dir);
    std::string report = (dir / ("r" + std::to_string(++n) + ".json")).string();
    std::vector<std::string> args = {"--headless", "--assets", std::string(VORLAN_TEST_FIXTURES) + "/app",
                                     "--data-dir", (dir / "data").string(), "--report", report};
    args.insert(args.end(), extra.begin(), extra.end());
    AppOptions opt;
    std::string err;
    EXPECT_TRUE(ParseAppOptions(args, opt, err)) << err;
    RunResult r{RunApp(opt, "vorlan", "", "test"), {}};
    std::ifstream f(report);
    if (f) r.report = nlohmann::json::parse(f, nullptr, false);
    return r;
}

TEST(Replay, DeterministicReplaysEndInTheSameState) {
    std::string walk = std::string(VORLAN_TEST_FIXTURES) + "/app/walk.jsonl";
    RunResult a = RunGame({"--seed", "11", "--replay", walk, "--frames", "120"});
    RunResult b = RunGame({"--seed", "11", "--replay", walk, "--frames", "120"});
    ASSERT_EQ(a.status, 0);
    ASSERT_EQ(b.status, 0);
    EXPECT_EQ(a.report["frames"], 120);
    EXPECT_EQ(a.report["scene"], "Drift");
    EXPECT_EQ(a.report["liveObjects"], 3);  // the walker and two hops
    EXPECT_EQ(a.report["stateHash"], b.report["stateHash"]);
    // The hash does see the input and the seed.
    RunResult idle = RunGame({"--seed", "11", "--frames", "120"});
    RunResult other = RunGame({"--seed", "12", "--replay", walk, "--frames", "120"});
    EXPECT_NE(a.report["stateHash"], idle.report["stateHash"]);
    EXPECT_NE(a.report["stateHash"], other.report["stateHash"]);
}

// The walk replay's end state is checked in, so a change that alters the
// simulation (frame order, physics, time, random numbers, input) shows here
// and the hash is updated on purpose. The run-against-run test above only
// sees a run that differs from itself.
TEST(Replay, TheWalkReplayEndsInTheCheckedInState) {
    const fs::path hashFile = fs::path(VORLAN_TEST_FIXTURES) / "app" / "walk.hash";
    std::string walk = std::string(VORLAN_TEST_FIXTURES) + "/app/walk.jsonl";
    RunResult run = RunGame({"--seed", "11", "--replay", walk, "--frames", "120"});
    ASSERT_EQ(run.status, 0);
    ASSERT_TRUE(run.report.contains("stateHash"));
    const uint64_t actual = run.report["stateHash"].get<uint64_t>();
    const char* update = std::getenv("VORLAN_UPDATE_REPLAY_HASH");
    if (update && std::string(update) == "1") {
        std::ofstream(hashFile, std::ios::trunc) << actual << "\n";
        GTEST_SKIP() << "wrote " << actual << " to " << hashFile;
    }
    uint64_t expected = 0;
    std::ifstream(hashFile) >> expected;
    EXPECT_EQ(actual, expected)
        << "the walk replay (seed 11, 120 frames) ended in state " << actual << ", not the "
        << expected << " checked in at tests/fixtures/app/walk.hash. If the simulation change "
        << "is meant, rewrite it with\n    VORLAN_UPDATE_REPLAY_HASH=1 ctest --preset dev -R "
           "TheWalkReplayEndsInTheCheckedInState\nand commit the file.";
}

TEST(Replay, RecordingThenReplayingReproducesTheRun) {
    std::string walk = std::string(VORLAN_TEST_FIXTURES) + "/app/walk.jsonl";
    fs::path rec = fs::temp_directory_path() / ("vorlan_rec_" + std::to_string(getpid()) + ".jsonl");
    RunResult first = RunGame({"--seed", "3", "--replay", walk, "--frames", "100"});
    // A headless session has no live input: its recording holds the screen size only,
    // and replaying it must end where the recorded run ended, not where the walk did.
    RunResult recorded = RunGame({"--seed", "3", "--frames", "100", "--record", rec.string()});
    ASSERT_EQ(recorded.status, 0);
    ASSERT_TRUE(fs::exists(rec));
    RunResult again = RunGame({"--seed", "3", "--replay", rec.string(), "--frames", "100"});
    EXPECT_EQ(recorded.report["stateHash"], again.report["stateHash"]);
    EXPECT_NE(first.report["stateHash"], again.report["stateHash"]);
    fs::remove(rec);
}

// The same seed plays the same run however often it is played, though the
// game writes its stored settings as it goes; an unseeded run keeps them.
TEST(Replay, SeededRunsFromOneDataFolderEndAlikeAndLeaveItAsItWas) {
    fs::remove_all(fs::temp_directory_path() / ("vorlan_app_test_" + std::to_string(getpid())) / "data");
    RunResult a = RunGame({"--seed", "5", "--scene", "Counted", "--frames", "30"});
    RunResult b = RunGame({"--seed", "5", "--scene", "Counted", "--frames", "30"});
    ASSERT_EQ(a.status, 0);
    ASSERT_EQ(b.status, 0);
    EXPECT_EQ(a.report["scene"], "Counted");
    EXPECT_EQ(a.report["stateHash"], b.report["stateHash"]);
    RunResult plain = RunGame({"--scene", "Counted", "--frames", "30"});
    RunResult plainAgain = RunGame({"--scene", "Counted", "--frames", "30"});
    EXPECT_EQ(plain.report["stateHash"], a.report["stateHash"]);
    EXPECT_NE(plainAgain.report["stateHash"], plain.report["stateHash"]);
    // It starts from the store as the unseeded runs left it.
    RunResult seededAfter = RunGame({"--seed", "5", "--scene", "Counted", "--frames", "30"});
    EXPECT_NE(seededAfter.report["stateHash"], a.report["stateHash"]);
}

TEST(Replay, StartUpFailuresExitWithStatusOne) {
    EXPECT_EQ(RunGame({"--scene", "Missing", "--frames", "1"}).status, 1);
    EXPECT_EQ(RunGame({"--replay", "/nonexistent/run.jsonl", "--frames", "1"}).status, 2);
}

}  // namespace
}  // namespace engine
