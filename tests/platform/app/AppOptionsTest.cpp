/*
 * Checks how a command line is turned into run options, what the help text names, and where the
 * asset folder is looked for. The parsing and help tests work on strings alone, while the asset
 * test builds a throwaway tree under the temp folder and asks for the assets as seen from several
 * binary paths. The tests share no state, so their order does not matter.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/app/App.h"
#include "platform/app/AppOptions.h"

namespace engine {
namespace {

struct FlagCase {
    std::vector<std::string> args;
    bool ok;
    // Matched as a substring, so the wording around it may change freely. Rows that parse leave it
    // empty, and it is not looked at for them.
    const char* message;  // part of the error, for bad command lines
};

TEST(AppOptions, TableOfCommandLines) {
    std::vector<FlagCase> cases = {
        {{}, true, ""},
        {{"--headless", "--frames", "120", "--report", "/tmp/r.json"}, true, ""},
        {{"--scene", "Title", "--windowed", "--seed", "7"}, true, ""},
        {{"--frames"}, false, "--frames needs a value"},
        {{"--frames", "0"}, false, "at least 1"},
        {{"--frames", "12x"}, false, "12x"},
        {{"--seed", "-3"}, false, "--seed"},
        {{"--windowed", "--fullscreen"}, false, "exclude"},
        {{"--record", "a", "--replay", "b"}, false, "exclude"},
        {{"--nope"}, false, "unknown option \"--nope\""},
        {{"--scene", ""}, false, "needs a value"},
        {{"--size", "1920x1080"}, true, ""},
        {{"--size", "1920"}, false, "WIDTHxHEIGHT"},
        {{"--size", "100x100"}, false, "320x200"},
        {{"--size", "99999x1080"}, false, "16384"},
    };
    for (auto& c : cases) {
        AppOptions o;
        std::string err;
        // The label is the row's first argument, guarded because the first row has none.
        EXPECT_EQ(ParseAppOptions(c.args, o, err), c.ok) << (c.args.empty() ? "" : c.args[0]);
        if (!c.ok) {
            EXPECT_NE(err.find(c.message), std::string::npos) << err;
        }
    }
    AppOptions o;
    std::string err;
    ASSERT_TRUE(ParseAppOptions({"--seed", "7", "--frames", "3", "--scene", "Space Scene"}, o, err));
    EXPECT_EQ(o.seed.value_or(0), 7u);
    EXPECT_EQ(o.frames, 3);
    EXPECT_EQ(o.scene, "Space Scene");
    ASSERT_TRUE(ParseAppOptions({"--size", "3840x2160"}, o, err));
    EXPECT_EQ(o.width, 3840);
    EXPECT_EQ(o.height, 2160);
}

TEST(AppOptions, HelpListsEveryFlag) {
    std::string help = AppHelpText("vorlan");
    for (const char* flag : {"--help", "--version", "--scene", "--windowed", "--fullscreen", "--data-dir",
                             "--headless", "--frames", "--seed", "--size", "--record", "--replay", "--screenshot",
                             "--report"})
        EXPECT_NE(help.find(flag), std::string::npos) << flag;
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// The data is found beside the binary, installed or in a build tree, and
// nowhere else; with none, the places looked at are named.
TEST(AssetDir, FoundBesideTheBinaryOrNotAtAll) {
    namespace fs = std::filesystem;
    // The process id keeps test runs going on at the same time apart. The folder is cleared first,
    // as an earlier process with the same id may have left one behind.
    const fs::path root = fs::temp_directory_path() / ("vorlan-assetdir-" + std::to_string(::getpid()));
    fs::remove_all(root);
    auto data = [](const fs::path& p) {
        fs::create_directories(p);
        std::ofstream(p / "project.json") << "{}";
    };
    data(root / "prefix/share/vorlan/assets");
    data(root / "build/assets");
    // A folder with neither project.json nor assets, for the case where the search must fail.
    fs::create_directories(root / "lonely");
    struct Case {
        const char* exe;
        const char* expected;  // relative to root; "" none
    } cases[] = {
        {"prefix/bin/vorlan", "prefix/share/vorlan/assets"},
        {"build/vorlan", "build/assets"},
        {"lonely/vorlan", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.exe);
        std::vector<std::string> tried;
        std::string found = FindAssetDir("", (root / c.exe).string(), "../share/vorlan/assets", &tried);
        if (*c.expected) {
            EXPECT_EQ(found, (root / c.expected).string());
        } else {
            EXPECT_EQ(found, "");
            // From root/lonely, "../share/vorlan/assets" becomes root/share/vorlan/assets: the
            // paths are compared as text, so they must come back without "..", with the installed
            // place ahead of the build-tree one.
            EXPECT_EQ(tried, (std::vector<std::string>{(root / "share/vorlan/assets").string(),
                                                       (root / "lonely/assets").string()}));
        }
    }
    // A folder given outright wins over the search and comes back unchanged.
    EXPECT_EQ(FindAssetDir("/given", (root / "lonely/vorlan").string(), "../share/vorlan/assets"), "/given");
    fs::remove_all(root);
}

}  // namespace
}  // namespace engine
