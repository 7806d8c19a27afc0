/*
 * Checks where the state and config directories are placed, and how the log file is opened,
 * rotated and refused. The directory tests change environment variables through scoped objects
 * that undo themselves, and expect an absolute XDG variable first, then an absolute HOME, then an
 * empty result. The file tests work in a temporary directory of their own, and the fixture resets
 * the log's file before deleting that directory.
 */
#include "platform/app/LogFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "platform/core/Log.h"

namespace fs = std::filesystem;

namespace {

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    // The old value is copied before the change, because setenv may invalidate the pointer getenv
    // returned. A null value unsets the variable.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }
    // A variable that was unset is removed again, not left behind as an empty string; the optional
    // keeps the two cases apart.
    ~ScopedEnv() {
        if (old_) setenv(name_, old_->c_str(), 1);
        else unsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive the object; the tests pass literals.
    const char* name_;
    std::optional<std::string> old_;
};

std::string ReadAll(const fs::path& p) {
    std::ifstream f(p);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

class LogFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Named after the running test, so tests do not meet in one directory; SetUp also clears
        // what an aborted run left there.
        dir_ = fs::path(::testing::TempDir()) /
               ("vorlan-logfile-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        // Also runs after a failed ASSERT, so the log's file setting does not carry over into the
        // next test.
        engine::log::SetFile("");
        fs::remove_all(dir_);
    }
    fs::path dir_;
};

TEST_F(LogFileTest, StateDirFollowsXdgStateHome) {
    ScopedEnv xdg("XDG_STATE_HOME", "/srv/state");
    EXPECT_EQ(engine::DefaultStateDir(), "/srv/state/vorlan");
}

TEST_F(LogFileTest, StateDirFallsBackToHomeWhenXdgIsUnsetOrRelative) {
    ScopedEnv home("HOME", "/home/pilot");
    {
        ScopedEnv xdg("XDG_STATE_HOME", nullptr);
        EXPECT_EQ(engine::DefaultStateDir(), "/home/pilot/.local/state/vorlan");
    }
    // The inner scope has already restored the variable, so this one starts from the original
    // value. A relative path counts as unset.
    ScopedEnv xdg("XDG_STATE_HOME", "relative/state");
    EXPECT_EQ(engine::DefaultStateDir(), "/home/pilot/.local/state/vorlan");
}

TEST_F(LogFileTest, StateDirIsNeverRelativeToTheCurrentDirectory) {
    ScopedEnv xdg("XDG_STATE_HOME", nullptr);
    ScopedEnv home("HOME", "not-absolute");
    EXPECT_EQ(engine::DefaultStateDir(), "");
    EXPECT_FALSE(engine::OpenLogFile(""));
}

// The player's controller mappings are looked for here.
TEST_F(LogFileTest, ConfigDirFollowsXdgConfigHomeElseHome) {
    ScopedEnv home("HOME", "/home/pilot");
    struct Case {
        const char* xdg;
        const char* dir;
    } cases[] = {{"/srv/config", "/srv/config/vorlan"},
                 {nullptr, "/home/pilot/.config/vorlan"},
                 {"relative/config", "/home/pilot/.config/vorlan"}};
    // Each pass restores the variable before the next one sets it.
    for (const Case& c : cases) {
        ScopedEnv xdg("XDG_CONFIG_HOME", c.xdg);
        EXPECT_EQ(engine::DefaultConfigDir(), c.dir) << (c.xdg ? c.xdg : "unset");
    }
    ScopedEnv xdg("XDG_CONFIG_HOME", nullptr);
    // Saves "/home/pilot" as its old value; destruction in reverse order then lets the outer
    // object put the real HOME back last.
    ScopedEnv relativeHome("HOME", "not-absolute");
    EXPECT_EQ(engine::DefaultConfigDir(), "");
}

TEST_F(LogFileTest, WritesToANewDirectoryAndKeepsThePreviousRun) {
    fs::path state = dir_ / "deep" / "vorlan";
    ASSERT_TRUE(engine::OpenLogFile(state.string()));
    engine::log::Warn("first run line");
    // Opening again stands for a second run: the first log must move to `vorlan.log.1` and a new
    // one begin.
    ASSERT_TRUE(engine::OpenLogFile(state.string()));
    engine::log::Warn("second run line");
    engine::log::SetFile("");

    std::string current = ReadAll(state / "vorlan.log");
    std::string previous = ReadAll(state / "vorlan.log.1");
    EXPECT_NE(current.find("second run line"), std::string::npos);
    EXPECT_EQ(current.find("first run line"), std::string::npos);
    EXPECT_NE(previous.find("first run line"), std::string::npos);
}

TEST_F(LogFileTest, ReportsADirectoryThatCannotBeMade) {
    // The temporary stream closes at the end of the statement, leaving a regular file where a
    // parent directory is needed.
    std::ofstream(dir_ / "blocker") << "a file where the directory should be";
    engine::LogCapture capture;
    EXPECT_FALSE(engine::OpenLogFile((dir_ / "blocker" / "vorlan").string()));
    EXPECT_TRUE(capture.Contains("stderr only"));
}

}  // namespace
