// Scene and template files name component types; a rename that is not kept
// as an alias would orphan them. The names are checked in, one per line,
// sorted, so additions made side by side merge cleanly.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/core/Registry.h"

namespace {

// Both read by ReadList() and, in update mode, overwritten in place by the test itself.
const char* const kListFile = VORLAN_TYPE_NAMES_FILE;
const char* const kHowToUpdate =
    "If the change is meant, rewrite the list with\n"
    "    VORLAN_UPDATE_TYPE_NAMES=1 ctest --preset dev -R TypeNames\n"
    "and commit tests/assets/registered-types.txt. To keep old data loading after a rename,\n"
    "add .Alias(\"OldName\") to the type's RegisterType instead (docs/engine.md).";

// A file that can't be opened gives an empty vector, just as an empty file does; the caller has to
// reject that case.
std::vector<std::string> ReadList() {
    std::vector<std::string> names;
    std::ifstream in(kListFile);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) names.push_back(line);
    return names;
}

std::string Joined(const std::vector<std::string>& names) {
    std::string out;
    for (const auto& n : names) out += "    " + n + "\n";
    return out;
}

// Compares in both directions, so a plain rename shows up twice: the old name as gone, the new one
// as added.
TEST(TypeNames, EveryRegisteredNameIsTheCheckedInList) {
    const std::vector<std::string> registered = engine::Registry::Get().DataNames();
    const char* update = std::getenv("VORLAN_UPDATE_TYPE_NAMES");
    // Only the exact value "1" rewrites the list; unset or anything else runs the comparison.
    if (update && std::string(update) == "1") {
        std::ofstream out(kListFile, std::ios::trunc);
        for (const auto& n : registered) out << n << "\n";
        ASSERT_TRUE(out.good()) << "could not write " << kListFile;
        // The skip also returns from the test, so a rewriting run never compares.
        GTEST_SKIP() << "rewrote " << kListFile << " with " << registered.size() << " names";
    }
    std::vector<std::string> listed = ReadList();
    // Stops here, since an empty list would report every registered name as added.
    ASSERT_FALSE(listed.empty()) << kListFile << " is missing or empty.\n" << kHowToUpdate;
    EXPECT_TRUE(std::is_sorted(listed.begin(), listed.end()))
        << kListFile << " is not sorted.\n" << kHowToUpdate;
    // The order check above doesn't end the test, and set_difference needs sorted ranges, so a
    // misordered list is sorted before comparing.
    std::sort(listed.begin(), listed.end());
    std::vector<std::string> gone, added;
    // With A, B listed and B, C registered, gone gets A and added gets C. A name listed twice but
    // registered once also lands in gone.
    std::set_difference(listed.begin(), listed.end(), registered.begin(), registered.end(),
                        std::back_inserter(gone));
    std::set_difference(registered.begin(), registered.end(), listed.begin(), listed.end(),
                        std::back_inserter(added));
    EXPECT_TRUE(gone.empty()) << "listed component names no longer registered (data naming them "
                                 "would stop loading):\n"
                              << Joined(gone) << kHowToUpdate;
    EXPECT_TRUE(added.empty()) << "registered component names missing from the list:\n"
                               << Joined(added) << kHowToUpdate;
}

}  // namespace
