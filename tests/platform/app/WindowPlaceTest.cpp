// The window's place survives a restart through the stored settings; a value
// out of range (a hand-edited or damaged file) is left out.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "platform/app/WindowPlace.h"

namespace engine {
namespace {

class StoredWindow : public ::testing::Test {
  protected:
    // One file per test and process: tests run side by side.
    std::string path = (std::filesystem::temp_directory_path() /
                        ("vorlan-window-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                         "-" + std::to_string(::getpid()) + ".json"))
                           .string();
    void SetUp() override { std::filesystem::remove(path); }
    void TearDown() override { std::filesystem::remove(path); }
};

TEST_F(StoredWindow, SizePlaceAndFullScreenComeBack) {
    {
        PrefStore s;
        s.Open(path);
        WindowPlace p;
        p.known = p.hasPosition = true;
        p.x = -1600;  // on a screen left of the main one
        p.y = 40;
        p.width = 1920;
        p.height = 1200;
        p.fullscreen = true;
        StoreWindowPlace(s, p);
        ASSERT_TRUE(s.Save());
    }
    PrefStore again;
    ASSERT_TRUE(again.Open(path));
    WindowPlace p = LoadWindowPlace(again);
    EXPECT_TRUE(p.known);
    EXPECT_TRUE(p.hasPosition);
    EXPECT_EQ(p.x, -1600);
    EXPECT_EQ(p.y, 40);
    EXPECT_EQ(p.width, 1920);
    EXPECT_EQ(p.height, 1200);
    EXPECT_TRUE(p.fullscreen);
}

TEST_F(StoredWindow, ValuesOutOfRangeAreLeftOut) {
    struct Case {
        int width, height, x, y;
        bool known, placed;
    } cases[] = {
        {1280, 800, 0, 0, true, true},
        {100, 800, 0, 0, false, true},        // too narrow to use
        {1280, 100000, 0, 0, false, true},    // taller than any screen
        {1280, 800, 9000000, 0, true, false}, // a place nowhere
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        PrefStore s;
        s.Open(path);
        s.SetInt("window.width", c.width);
        s.SetInt("window.height", c.height);
        s.SetInt("window.x", c.x);
        s.SetInt("window.y", c.y);
        WindowPlace p = LoadWindowPlace(s);
        EXPECT_EQ(p.known, c.known);
        EXPECT_EQ(p.hasPosition, c.placed);
        if (!c.known) {
            EXPECT_EQ(p.width, 1280);
            EXPECT_EQ(p.height, 720);
        }
    }
    PrefStore empty;
    empty.Open(path + ".none");
    WindowPlace p = LoadWindowPlace(empty);
    EXPECT_FALSE(p.known || p.hasPosition || p.fullscreen);
}

}  // namespace
}  // namespace engine
