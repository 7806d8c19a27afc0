#pragma once
// Runs the game as `vorlan ARGS` would (the test's process, the app's own
// loop) and reads the run report it wrote to `report`; an empty value, with a
// test failure, if the arguments are refused or the run fails.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/app/App.h"
#include "platform/app/AppOptions.h"

namespace engine::test {

inline nlohmann::json RunHeadless(const std::vector<std::string>& args, const std::string& report) {
    AppOptions opt;
    std::string err;
    if (!ParseAppOptions(args, opt, err)) {
        ADD_FAILURE() << err;
        return {};
    }
    EXPECT_EQ(RunApp(opt, "vorlan", "", "test"), 0);
    std::ifstream in(report);
    return in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json();
}

}  // namespace engine::test
