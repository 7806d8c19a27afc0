/*
 * Checks how text lines of SDL controller mappings are parsed, merged and handed to SDL. Most
 * tests need no device: they feed text or temporary files to the mapping store and read back its
 * entries and the log. The last one attaches a virtual joystick, writes a line for the GUID that
 * SDL gives it and follows a button press through SDL's events into the game's input.
 */
#include <SDL.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "InputTestSupport.h"
#include "platform/input/ControllerMappings.h"
#include "platform/input/SdlInput.h"

namespace inputtest {
namespace {

const std::string kShipped = std::string(VORLAN_ASSETS) + "/input/controllers.txt";
// The shipped file has a line for this GUID with A on b0, which the first test relies on.
constexpr const char* kPadGuid = "030000005e0400008e02000000000000";

std::string TempFile(const std::string& name, const std::string& text) {
    // Per process: tests run side by side.
    auto dir = std::filesystem::temp_directory_path() / ("vorlan-mappings-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::string path = (dir / name).string();
    // Binary mode keeps line endings as given, so a "\r\n" in a test reaches the parser unchanged.
    // The unnamed stream closes at the end of this statement, so the file is complete before its
    // path is returned.
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

TEST(ControllerMappings, ShippedFileIsCleanAndThePlayersLineWins) {
    LogCapture log;
    ControllerMappings shipped;
    ASSERT_TRUE(shipped.AddFile(kShipped));
    EXPECT_EQ(log.Problems(), 0) << log.Text();
    ASSERT_NE(shipped.Find(kPadGuid), nullptr);
    EXPECT_NE(shipped.Find(kPadGuid)->line.find("a:b0,"), std::string::npos);

    std::string player = TempFile("player.txt",
                                  "# my pad has A and B swapped\n" + std::string(kPadGuid) +
                                      ",My pad,a:b1,b:b0,platform:Linux,\n"
                                      "0300000001000000020000000000000F,Another,a:b3,\r\n");
    ControllerMappings both = LoadControllerMappings(kShipped, player);
    // Two player lines but one new entry: the first replaces the shipped line with the same GUID,
    // the second is added.
    EXPECT_EQ(both.all().size(), shipped.all().size() + 1);
    const ControllerMapping* mine = both.Find(kPadGuid);
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(mine->name, "My pad");
    EXPECT_EQ(mine->line, std::string(kPadGuid) + ",My pad,a:b1,b:b0,platform:Linux,");
    EXPECT_EQ(mine->source, player + ":2");
    EXPECT_NE(both.Find("0300000001000000020000000000000f"), nullptr);  // GUIDs in any case
    // Everything else the game ships is still there.
    for (const ControllerMapping& m : shipped.all()) {
        if (m.guid != kPadGuid) {
            EXPECT_EQ(both.Find(m.guid)->line, m.line);
        }
    }
}

TEST(ControllerMappings, BadLinesAreSkippedWithOneLineEach) {
    struct Case {
        const char* line;
        const char* why;
    } cases[] = {
        {"0300000001000000,Short,a:b0,", "GUID"},
        {"03000000010000000200000000000zzz,Not hex,a:b0,", "GUID"},
        {"03000000010000000200000000000000,,a:b0,", "no name"},
        {"03000000010000000200000000000000,No fields", "GUID,name"},
        {"03000000010000000200000000000000,Empty,platform:Linux,", "no buttons"},
        {"03000000010000000200000000000000,Bad input,a:q7,", "\"q7\""},
        {"03000000010000000200000000000000,Bad hat,dpup:h0.3,", "\"h0.3\""},
        {"03000000010000000200000000000000,Unknown,jump:b0,", "\"jump\""},
        {"03000000010000000200000000000000,Twice,a:b0,a:b1,", "twice"},
        {"03000000010000000200000000000000,No colon,a,", "key:value"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        ControllerMappings m;
        std::string text = std::string("03000000aa000000bb00000000000000,Good,a:b0,\n") + c.line +
                           "\n03000000cc000000dd00000000000000,Also good,b:b2,leftx:-a0~,\n";
        // False means at least one line was bad, not that nothing was loaded.
        EXPECT_FALSE(m.AddText(text, "pads.txt")) << c.line;
        EXPECT_EQ(m.all().size(), 2u) << c.line;
        EXPECT_EQ(log.Lines(), 1) << c.line;
        EXPECT_TRUE(log.Contains("pads.txt:2: ")) << log.Text();
        EXPECT_TRUE(log.Contains(c.why)) << log.Text();
    }
    LogCapture log;
    ControllerMappings other;
    EXPECT_TRUE(other.AddText("03000000aa000000bb00000000000000,Elsewhere,a:b0,platform:Windows,\n",
                              "pads.txt"));
    EXPECT_TRUE(other.all().empty());  // another platform's line: not ours, no complaint
    EXPECT_EQ(log.Lines(), 0);
}

// A file of bad lines: the first ten are named, one more line counts the
// rest, and the good lines among them still count.
TEST(ControllerMappings, ManyBadLinesGiveTenWarningsAndOneCount) {
    // Up to ten bad lines give as many log lines. Beyond that it is ten plus the count, so 11 and
    // 500 bad lines both give 11.
    struct Case {
        int bad;
        int lines;  // log lines
    } cases[] = {{1, 1}, {10, 10}, {11, 11}, {500, 11}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bad);
        std::string text = "03000000aa000000bb00000000000000,Good,a:b0,\n";
        for (int i = 0; i < c.bad; ++i) text += "garbage line " + std::to_string(i) + "\n";
        text += "03000000cc000000dd00000000000000,Also good,b:b2,\n";
        LogCapture log;
        ControllerMappings m;
        EXPECT_FALSE(m.AddText(text, "pads.txt"));
        EXPECT_EQ(m.all().size(), 2u);
        EXPECT_EQ(log.Lines(), c.lines) << log.Text();
        EXPECT_TRUE(log.Contains("pads.txt:2: ")) << log.Text();
        EXPECT_FALSE(log.Contains("pads.txt:12: ")) << log.Text();
        if (c.bad > 10) {
            EXPECT_TRUE(log.Contains("pads.txt: " + std::to_string(c.bad - 10) + " more bad lines skipped"));
        }
    }
}

// A raw device through SDL: the player's line for its GUID (as SDL reports it,
// with the name's checksum) decides its layout.
TEST(ControllerMappings, PlayersLineMapsARawJoystickInSdl) {
    if (SDL_Init(SDL_INIT_EVENTS) != 0) GTEST_SKIP() << SDL_GetError();
    // Start with no mappings, because the player's line needs the GUID, and that is known only
    // once the device is attached.
    ControllerMappings none;
    ASSERT_TRUE(SdlInputInit(none));
    // A raw device with 2 axes, 4 buttons and no hat.
    int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_UNKNOWN, 2, 4, 0);
    ASSERT_GE(index, 0) << SDL_GetError();
    // 32 hex digits and the terminating zero.
    char guid[33];
    SDL_JoystickGetGUIDString(SDL_JoystickGetDeviceGUID(index), guid, sizeof guid);
    std::string player = TempFile("raw.txt", std::string(guid) + ",Swapped,a:b1,b:b0,leftx:a0,lefty:a1,\n");
    ControllerMappings m = LoadControllerMappings(kShipped, player);
    {
        LogCapture log;
        // Runs with the joystick already attached, so the new mapping has to reach a device SDL
        // knows, which the next check confirms.
        EXPECT_TRUE(SdlInputInit(m));
        EXPECT_EQ(log.Problems(), 0) << log.Text();  // SDL takes every shipped line
    }
    EXPECT_TRUE(SDL_IsGameController(index));

    Input in;
    in.SetBindings(DefaultBindings());
    // One frame of input. The joystick update turns virtual button states into SDL events, and the
    // queue is drained before EndEvents closes the frame.
    auto pump = [&] {
        in.BeginFrame();
        SDL_JoystickUpdate();
        SDL_PumpEvents();
        SDL_Event e;
        while (SDL_PollEvent(&e)) SdlInputHandle(&e, in);
        in.EndEvents(0.1f);
    };
    // This frame takes in the added device. SDL_JoystickFromInstanceID finds only opened
    // joysticks, so the lookup below has to come after it.
    pump();
    ASSERT_EQ(in.controllerCount(), 1);
    SDL_Joystick* joy = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index));
    // Raw button 1 is b1, which the player's line gives to A. Under a layout with a:b0 and b:b1 it
    // would read as B and Jump would not fire.
    SDL_JoystickSetVirtualButton(joy, 1, 1);
    pump();
    EXPECT_TRUE(in.ControllerHeld(ControllerButton::A));
    EXPECT_TRUE(in.ButtonPressed("Jump"));
    SDL_JoystickDetachVirtual(index);
    pump();
    EXPECT_EQ(in.controllerCount(), 0);
    SdlInputShutdown();
    SDL_Quit();
}

}  // namespace
}  // namespace inputtest
