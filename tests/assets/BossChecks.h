#pragma once
// Checks on a run report shared by the tests that play the stronghold to its end.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace test {

// The reactor broken and the last boss beaten, each present once.
inline void ExpectStrongholdBeaten(const nlohmann::json& report) {
    int reactors = 0, anubises = 0;
    for (const auto& b : report["bosses"]) {
        if (b["class"] == "E_Reactor") {
            ++reactors;
            EXPECT_EQ(b["state"], "broken");
        }
        if (b["class"] == "E_Anubis") {
            ++anubises;
            EXPECT_LT(b["health"].get<int>(), 0) << "the last boss is beaten";
        }
    }
    EXPECT_EQ(reactors, 1);
    EXPECT_EQ(anubises, 1);
}

}  // namespace test
