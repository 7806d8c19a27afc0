/*
 * Runs command lines through the parser and checks whether each is taken, which values come out
 * and what the error says. Each case of the table gets its own options and error text; good lines
 * are then read back field by field. A separate test checks that the help text names the flags.
 */
#include <gtest/gtest.h>

#include "platform/app/AppOptions.h"

namespace engine {
namespace {

struct FlagCase {
    std::vector<std::string> args;
    bool ok;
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
        EXPECT_EQ(ParseAppOptions(c.args, o, err), c.ok) << (c.args.empty() ? "" : c.args[0]);
        // The message is only a fragment, such as the bad value or the limit, so the wording
        // around it can change. Good lines have no text to look for.
        if (!c.ok) {
            EXPECT_NE(err.find(c.message), std::string::npos) << err;
        }
    }
    AppOptions o;
    std::string err;
    ASSERT_TRUE(ParseAppOptions({"--seed", "7", "--frames", "3", "--scene", "Space Scene"}, o, err));
    // The seed is optional: value_or turns a missing one into 0, which fails the check against 7.
    EXPECT_EQ(o.seed.value_or(0), 7u);
    EXPECT_EQ(o.frames, 3);
    EXPECT_EQ(o.scene, "Space Scene");
    ASSERT_TRUE(ParseAppOptions({"--size", "3840x2160"}, o, err));
    EXPECT_EQ(o.width, 3840);
    EXPECT_EQ(o.height, 2160);
}

// The list is kept by hand, so a new flag has to be added here to be covered.
TEST(AppOptions, HelpListsEveryFlag) {
    std::string help = AppHelpText("vorlan");
    for (const char* flag : {"--help", "--version", "--scene", "--windowed", "--fullscreen", "--data-dir",
                             "--headless", "--frames", "--seed", "--size", "--record", "--replay", "--screenshot",
                             "--report"})
        EXPECT_NE(help.find(flag), std::string::npos) << flag;
}

}  // namespace
}  // namespace engine
