/*
 * Checks how input bindings are read from a settings section and from a player's override file,
 * and how bad entries are reported. Override texts are written to temporary files, merged over the
 * default bindings, and then tested either by looking at the bindings or by feeding key events to
 * an Input. A log capture runs beside each merge, because the number of lines and the place they
 * name are part of what is promised. The last test applies the same standard to the game's own
 * settings file.
 */
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "InputTestSupport.h"
#include "platform/core/ProjectSettings.h"

namespace inputtest {
namespace {

namespace fs = std::filesystem;

// Owns a file on disk for as long as the object lives. Keep it in a named variable: the destructor
// deletes the file, so a temporary would be gone before the merge reads it.
class TempFile {
  public:
    explicit TempFile(const std::string& text) {
        // The object's address makes the name differ between instances alive at the same time in
        // this process.
        path_ = (fs::temp_directory_path() /
                 ("input_bindings_" + std::to_string(reinterpret_cast<uintptr_t>(this)) + ".json"))
                    .string();
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before a test can open it.
        std::ofstream(path_) << text;
    }
    ~TempFile() { fs::remove(path_); }
    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

TEST(Bindings, DefaultsFromSettingsDriveNamedButtonsAndAxes) {
    LogCapture log;
    Input in;
    in.SetBindings(DefaultBindings());
    // The defaults must bind without a single complaint.
    EXPECT_EQ(log.Lines(), 0) << log.Text();
    Step(in, {Down(Key::Space), Down(Key::D), InputEvent::MakeMouseButton(0, true),
              Down(Key::LeftShift)});
    EXPECT_TRUE(in.ButtonPressed("Jump"));
    EXPECT_TRUE(in.ButtonPressed("Fire1"));
    EXPECT_TRUE(in.ButtonHeld("Trait"));
    EXPECT_EQ(in.AxisRaw("Horizontal"), 1);
    EXPECT_EQ(in.AxisRaw("Vertical"), 0);
    // Space is still down in this second frame, so Jump stays held but no longer counts as
    // pressed; pressed is true only in the frame where the key goes down.
    Step(in, {Down(Key::Q)});
    EXPECT_EQ(in.AxisRaw("Dash"), -1);
    EXPECT_FALSE(in.ButtonPressed("Jump"));
}

TEST(Bindings, PlayerOverrideRebindsAKeyAndKeepsTheRest) {
    // A list given in the override replaces the default list and isn't added to it, so Space and D
    // stop working. Fields it doesn't name keep their defaults.
    TempFile file(R"({"buttons": {"Jump": {"keys": ["K"]}, "Map": {"keys": ["Tab"]}},
                      "axes": {"Horizontal": {"positive": ["L"]}}})");
    InputBindings b = DefaultBindings();
    LogCapture log;
    ASSERT_TRUE(b.MergeFile(file.path()));
    EXPECT_EQ(log.Lines(), 0) << log.Text();
    Input in;
    in.SetBindings(b);
    // The old keys go down first and must do nothing.
    Step(in, {Down(Key::Space), Down(Key::D), InputEvent::MakeController(1, true)});
    EXPECT_FALSE(in.ButtonHeld("Jump"));
    EXPECT_EQ(in.AxisRaw("Horizontal"), 0);
    Step(in, {Down(Key::K), Down(Key::L), Down(Key::Tab)});
    EXPECT_TRUE(in.ButtonPressed("Jump"));
    EXPECT_TRUE(in.ButtonPressed("Map"));
    EXPECT_EQ(in.AxisRaw("Horizontal"), 1);
    EXPECT_EQ(in.AxisRaw("horizontal"), 1);  // names ignore case
    // K is let go in a frame of its own, so the press seen next can only come from the controller
    // button.
    Step(in, {Up(Key::K)});
    Step(in, {InputEvent::MakeControllerButton(1, ControllerButton::A, true)});
    EXPECT_TRUE(in.ButtonPressed("Jump"));  // the controller binding was not overridden
}

TEST(Bindings, LoadTakesTheSectionThenThePlayerFile) {
    TempFile file(R"({"buttons": {"Jump": {"keys": ["K"]}}})");
    auto section =
        nlohmann::json::parse(R"({"buttons": {"Jump": {"keys": ["Space"], "controller": ["A"]}}})");
    LogCapture log;
    // The section is applied first and the player file on top: the keys change from Space to K,
    // while the controller list, absent from the file, stays A.
    InputBindings b = InputBindings::Load(section, "project.json input", file.path());
    EXPECT_EQ(log.Lines(), 0);
    ASSERT_NE(b.FindButton("Jump"), nullptr);
    EXPECT_EQ(b.FindButton("Jump")->keys, std::vector<Key>{Key::K});
    EXPECT_EQ(b.FindButton("Jump")->controllerButtons,
              std::vector<ControllerButton>{ControllerButton::A});
    // A null section gives empty bindings and one explanation in the log. The empty path means no
    // player file.
    b = InputBindings::Load(nlohmann::json(), "project.json input", "");
    EXPECT_TRUE(b.buttons.empty());
    EXPECT_TRUE(log.Contains("project.json input: no input section"));
}

TEST(Bindings, MissingOverrideFileIsNoOverride) {
    InputBindings b = DefaultBindings();
    LogCapture log;
    // Having no override is the normal state for a player, so it counts as success and logs
    // nothing. An empty path is treated the same way.
    EXPECT_TRUE(b.MergeFile("/nonexistent/bindings.json"));
    EXPECT_TRUE(b.MergeFile(""));
    EXPECT_EQ(log.Lines(), 0);
    ASSERT_NE(b.FindButton("Jump"), nullptr);
    EXPECT_EQ(b.FindButton("Jump")->keys, std::vector<Key>{Key::Space});
}

// One faulty override. The name becomes part of the test's name, so it may hold only letters,
// digits and underscores.
struct BadCase {
    const char* name;
    const char* text;
    const char* logged;  // the place and what the log line names
    // The exact number of log lines, so both a missing report and a repeated one fail.
    int lines;
};

class BadBindings : public ::testing::TestWithParam<BadCase> {};

// Every bad entry is one line naming the file and the place; the good
// entries next to it still apply and the defaults of bad fields stay.
TEST_P(BadBindings, AreLoggedAndSkipped) {
    TempFile file(GetParam().text);
    InputBindings b = DefaultBindings();
    LogCapture log;
    // False means that something was bad, not that nothing was applied.
    EXPECT_FALSE(b.MergeFile(file.path()));
    EXPECT_EQ(log.Lines(), GetParam().lines) << log.Text();
    EXPECT_TRUE(log.Contains(file.path())) << log.Text();
    EXPECT_TRUE(log.Contains(GetParam().logged)) << log.Text();
    ASSERT_NE(b.FindButton("Jump"), nullptr);
    ASSERT_NE(b.FindAxis("Horizontal"), nullptr);
    // Whatever the fault, Jump keeps at least one key and gravity stays at the default 3, even
    // when the file offers -1 or text.
    EXPECT_FALSE(b.FindButton("Jump")->keys.empty());
    EXPECT_EQ(b.FindAxis("Horizontal")->gravity, 3);
}

// Places in the log count list entries from zero, so the misspelt second key is keys[1].
// EntryNotAnObject holds two faults and expects two lines. TooManyKeys lists 17 keys, one over the
// limit. A dead zone of 1 must be refused because rescaling divides by 1 minus the dead zone.
INSTANTIATE_TEST_SUITE_P(
    Files, BadBindings,
    ::testing::Values(
        BadCase{"NotJson", R"({"buttons": {"Jump": )", "not valid JSON", 1},
        BadCase{"NotAnObject", R"([1, 2])", "expected an object", 1},
        BadCase{"UnknownKeyIsDroppedOthersKept",
                R"({"buttons": {"Jump": {"keys": ["Space", "Spaec"]}}})", "buttons.Jump.keys[1]",
                1},
        BadCase{"KeysNotAList", R"({"buttons": {"Jump": {"keys": "Space"}}})", "buttons.Jump.keys",
                1},
        BadCase{"MouseOutOfRange", R"({"buttons": {"Fire1": {"mouse": [0, 9]}}})",
                "buttons.Fire1.mouse[1]", 1},
        BadCase{"UnknownControllerButton", R"({"buttons": {"Jump": {"controller": ["Z"]}}})",
                "buttons.Jump.controller[0]", 1},
        BadCase{"UnknownField", R"({"buttons": {"Jump": {"key": ["K"]}}})", "buttons.Jump.key", 1},
        BadCase{"NegativeGravity", R"({"axes": {"Horizontal": {"gravity": -1}}})",
                "axes.Horizontal.gravity", 1},
        BadCase{"GravityNotANumber", R"({"axes": {"Horizontal": {"gravity": "fast"}}})",
                "axes.Horizontal.gravity", 1},
        BadCase{"DeadZoneOfOne", R"({"axes": {"Horizontal": {"deadZone": 1}}})",
                "axes.Horizontal.deadZone", 1},
        BadCase{"UnknownStick", R"({"axes": {"Horizontal": {"controllerAxis": "Wheel"}}})",
                "axes.Horizontal.controllerAxis", 1},
        BadCase{"EntryNotAnObject", R"({"axes": {"Horizontal": 5}, "buttons": {"Jump": []}})",
                "axes.Horizontal", 2},
        BadCase{
            "TooManyKeys",
            R"({"buttons": {"Jump": {"keys": ["A","A","A","A","A","A","A","A","A","A","A","A","A","A","A","A","A"]}}})",
            "more than 16", 1},
        BadCase{"UnknownSection", R"({"button": {}})", "button", 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Bindings, AbsurdlyLargeOverrideIsRefused) {
    // 2 << 20 is 2,097,152 characters, or 2 MiB.
    TempFile file(std::string(2 << 20, ' '));
    InputBindings b = DefaultBindings();
    LogCapture log;
    EXPECT_FALSE(b.MergeFile(file.path()));
    EXPECT_EQ(log.Lines(), 1);
    EXPECT_TRUE(log.Contains(file.path()));
}

// The game's own settings file, once it has an input section, binds every
// name the game reads, with nothing bad in it.
TEST(Bindings, ProjectSettingsInputSectionIsClean) {
    ProjectSettings settings;
    std::string error;
    ASSERT_TRUE(settings.LoadFile(std::string(VORLAN_ASSETS) + "/project.json", error)) << error;
    const auto& section = settings.Section("input");
    // Without a section there is nothing to check, so the test is skipped and not failed.
    if (section.is_null()) GTEST_SKIP() << "assets/project.json has no input section yet";
    LogCapture log;
    // Starts empty and not from the defaults, so each name found below must come from the settings
    // file itself.
    InputBindings b;
    EXPECT_TRUE(b.Merge(section, "project.json input"));
    EXPECT_EQ(log.Lines(), 0) << log.Text();
    // These axes and the buttons below are looked up by name, so renaming one in the settings
    // fails here.
    for (const char* axis : {"Horizontal", "Vertical", "Dash"})
        EXPECT_NE(b.FindAxis(axis), nullptr) << axis;
    for (const char* button : {"Jump", "Fire1", "Trait"})
        EXPECT_NE(b.FindButton(button), nullptr) << button;
}

}  // namespace
}  // namespace inputtest
