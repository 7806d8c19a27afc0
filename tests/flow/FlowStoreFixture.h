#pragma once
// Each test gets the process-wide store opened on an empty file of its own,
// in a directory removed afterwards.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/store/Prefs.h"

namespace flowtest {

class StoreFixture : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "vorlan-flow-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        ASSERT_TRUE(engine::Prefs::Open(File()));
        ASSERT_EQ(engine::Prefs::Instance().Count(), 0u);
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    std::string File() const { return dir_ + "/settings.json"; }
    // What a later run of the game would find in the file.
    void OpenFromDisk(engine::PrefStore& s) const { s.Open(File()); }

private:
    std::string dir_;
};

}  // namespace flowtest
