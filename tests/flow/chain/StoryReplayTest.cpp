// The opening and closing cutscenes played by the game itself, headless, from
// input timelines (tests/fixtures/story): watched to the end and skipped, for
// each mech and in hard mode. What the player reads is taken from the run
// report: the caption while it shows, and the scene the run ends in.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/app/App.h"
#include "platform/app/AppOptions.h"

namespace vorlan {
namespace {

namespace fs = std::filesystem;

const std::string kFixtures = std::string(VORLAN_TEST_FIXTURES) + "/story/";

struct Store {
    std::string vorlanType = "Behemoth";
    int hardMode = 0;
};

// Plays `scene` for `frames` frames of 1/60 s with the timeline, from a store
// holding the mech and the mode; returns the report.
nlohmann::json Play(const std::string& scene, const std::string& timeline, int frames, const Store& store) {
    static int n = 0;
    const fs::path dir = fs::temp_directory_path() / ("vorlan_story_replay_" + std::to_string(getpid())) / std::to_string(++n);
    fs::create_directories(dir / "data");
    nlohmann::json settings = {{"version", 1},
                               {"values",
                                {{"VorlanType", {{"string", store.vorlanType}}}, {"HardMode", {{"int", store.hardMode}}}}}};
    std::ofstream(dir / "data" / "settings.json") << settings.dump();
    const std::string report = (dir / "report.json").string();
    std::vector<std::string> args = {"--headless", "--assets",  VORLAN_ASSETS,       "--data-dir", (dir / "data").string(),
                                     "--report",   report,      "--seed",            "1",          "--scene",
                                     scene,        "--replay",  kFixtures + timeline, "--frames",  std::to_string(frames)};
    engine::AppOptions opt;
    std::string err;
    if (!engine::ParseAppOptions(args, opt, err)) {
        ADD_FAILURE() << err;
        return {};
    }
    EXPECT_EQ(engine::RunApp(opt, "vorlan", "", "test"), 0);
    std::ifstream f(report);
    nlohmann::json r = f ? nlohmann::json::parse(f, nullptr, false) : nlohmann::json();
    fs::remove_all(dir);
    return r;
}

nlohmann::json Scene(const std::string& name) {
    std::ifstream f(std::string(VORLAN_ASSETS) + "/scenes/" + name + ".json");
    return nlohmann::json::parse(f, nullptr, false);
}

// The data of every component of that type in the scene.
std::vector<nlohmann::json> Components(const nlohmann::json& scene, const std::string& type) {
    std::vector<nlohmann::json> found;
    std::vector<const nlohmann::json*> open;
    for (const auto& o : scene["objects"]) open.push_back(&o);
    while (!open.empty()) {
        const nlohmann::json* o = open.back();
        open.pop_back();
        if (const auto it = o->find("components"); it != o->end())
            for (const auto& c : *it)
                if (c.value("type", "") == type) found.push_back(c);
        if (const auto it = o->find("children"); it != o->end())
            for (const auto& ch : *it) open.push_back(&ch);
    }
    return found;
}

// The caption a variant puts on a shot for this store.
std::string VariantCaption(const nlohmann::json& scene, int shot, const Store& s) {
    for (const auto& v : Components(scene, "CaptionVariant")) {
        if (v.value("shot", -1) != shot) continue;
        const std::string type = v.value("vorlanType", "");
        const int hard = v.value("hardMode", -1);
        if (!type.empty() && type != s.vorlanType) continue;
        if (hard >= 0 && hard != s.hardMode) continue;
        return v.value("text", "");
    }
    return {};
}

// The frame in the middle of a shot, from the sequencer's durations.
int MidShot(const nlohmann::json& scene, int shot) {
    const auto shots = Components(scene, "CutsceneShots");
    if (shots.empty()) return 0;
    double t = 0;
    const auto& d = shots[0]["durations"];
    for (int i = 0; i < shot; ++i) t += d[static_cast<size_t>(i)].get<double>();
    t += d[static_cast<size_t>(shot)].get<double>() / 2;
    return static_cast<int>(t * 60);
}

int Length(const nlohmann::json& scene) {
    const auto shots = Components(scene, "CutsceneShots");
    double t = 0;
    if (!shots.empty())
        for (const auto& d : shots[0]["durations"]) t += d.get<double>();
    return static_cast<int>(t * 60);
}

TEST(StoryReplay, TheOpeningTellsItsShotsInTurnAndEndsInTheMechChoice) {
    const nlohmann::json scene = Scene("PrologueCutScene");
    const auto captions = Components(scene, "CutsceneTextAlpha");
    ASSERT_EQ(captions.size(), 1u);
    const auto& texts = captions[0]["texts"];
    ASSERT_GE(texts.size(), 5u);
    for (size_t shot : {size_t{0}, size_t{2}, texts.size() - 1}) {
        SCOPED_TRACE(shot);
        const nlohmann::json r = Play("PrologueCutScene", "watch.jsonl", MidShot(scene, static_cast<int>(shot)), {});
        ASSERT_TRUE(r["caption"].is_object()) << r.dump();
        EXPECT_EQ(r["caption"]["text"], texts[shot]);
        EXPECT_GT(r["caption"]["alpha"].get<double>(), 0.95) << "full in the middle of its shot";
    }
    // Between two shots the cover is closed and no caption shows.
    const int cut = MidShot(scene, 0) * 2;
    EXPECT_TRUE(Play("PrologueCutScene", "watch.jsonl", cut, {})["caption"].is_null());
    const nlohmann::json end = Play("PrologueCutScene", "watch.jsonl", Length(scene) + 90, {});
    EXPECT_EQ(end["scene"], "VorlanChoose");
    const nlohmann::json before = Play("PrologueCutScene", "watch.jsonl", Length(scene) - 30, {});
    EXPECT_EQ(before["scene"], "PrologueCutScene");
}

TEST(StoryReplay, ATapAndTheSkipButtonLeaveEitherCutsceneEarly) {
    struct Case {
        const char* scene;
        const char* next;
    };
    for (const Case& c : {Case{"PrologueCutScene", "VorlanChoose"}, Case{"EpilogueCutScene", "CreditsScene"}}) {
        SCOPED_TRACE(c.scene);
        // The skip is tapped at frame 180; the fade takes a second.
        EXPECT_EQ(Play(c.scene, "skip.jsonl", 230, {})["scene"], c.scene);
        EXPECT_EQ(Play(c.scene, "skip.jsonl", 300, {})["scene"], c.next);
        EXPECT_EQ(Play(c.scene, "watch.jsonl", 300, {})["scene"], c.scene) << "without the taps it plays on";
    }
}

TEST(StoryReplay, TheClosingStoryFollowsTheMechAndHardModeAndRollsTheCredits) {
    const nlohmann::json scene = Scene("EpilogueCutScene");
    const auto captions = Components(scene, "CutsceneTextAlpha");
    ASSERT_EQ(captions.size(), 1u);
    const auto& texts = captions[0]["texts"];
    const int walkShot = 2, lastShot = static_cast<int>(texts.size()) - 1;
    const Store stores[] = {{"Behemoth", 0}, {"Phoenix", 0}, {"Phoenix", 1}, {"Behemoth", 1}};
    std::vector<std::string> seen;
    for (const Store& s : stores) {
        SCOPED_TRACE(s.vorlanType + (s.hardMode ? " in hard mode" : ""));
        const nlohmann::json first = Play("EpilogueCutScene", "watch.jsonl", MidShot(scene, 0), s);
        EXPECT_EQ(first["caption"]["text"], texts[0]) << "the same opening for everyone";
        const std::string walk = VariantCaption(scene, walkShot, s);
        const std::string home = VariantCaption(scene, lastShot, s);
        ASSERT_FALSE(walk.empty());
        ASSERT_FALSE(home.empty());
        EXPECT_EQ(Play("EpilogueCutScene", "watch.jsonl", MidShot(scene, walkShot), s)["caption"]["text"], walk);
        EXPECT_EQ(Play("EpilogueCutScene", "watch.jsonl", MidShot(scene, lastShot), s)["caption"]["text"], home);
        seen.push_back(walk + "|" + home);
        // The end fades and the credits follow a second later.
        EXPECT_EQ(Play("EpilogueCutScene", "watch.jsonl", Length(scene) + 30, s)["scene"], "EpilogueCutScene");
        EXPECT_EQ(Play("EpilogueCutScene", "watch.jsonl", Length(scene) + 90, s)["scene"], "CreditsScene");
    }
    // Each mech and each mode has words of its own.
    EXPECT_NE(seen[0], seen[1]);
    EXPECT_NE(seen[1], seen[2]);
    EXPECT_NE(seen[0], seen[3]);
}

}  // namespace
}  // namespace vorlan
