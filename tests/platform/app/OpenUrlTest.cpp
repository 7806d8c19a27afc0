/*
 * Checks how text is escaped for use in a link and how a link is handed on. An opener set by the
 * test takes the platform's place, so no real program is started and its answer can be chosen.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/app/OpenUrl.h"

namespace engine {
namespace {

TEST(UrlEscape, KeepsOnlyUnreservedCharacters) {
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"", ""},
        {"Android-Feedback!", "Android-Feedback%21"},
        {"two words", "two%20words"},
        {"a+b", "a%2Bb"},
        {"50% & more?", "50%25%20%26%20more%3F"},
        {"path/to#x=y", "path%2Fto%23x%3Dy"},
        {"keep-_.~AZaz09", "keep-_.~AZaz09"},
        {"line\nbreak", "line%0Abreak"},
        {"\xC3\xA9t\xC3\xA9", "%C3%A9t%C3%A9"},  // UTF-8 bytes one by one
        {"'; rm -rf ~", "%27%3B%20rm%20-rf%20~"},
    };
    // Percent signs are escaped like the rest, so text that is already escaped would be escaped
    // twice.
    for (const Case& c : cases) EXPECT_EQ(UrlEscape(c.in), c.out) << c.in;
}

TEST(OpenUrl, HandsTheLinkToTheOpenerAndRefusesAnEmptyOne) {
    std::string seen;
    int calls = 0;
    SetUrlOpener([&](const std::string& url) {
        seen = url;
        ++calls;
        return url != "mailto:refused";
    });
    EXPECT_TRUE(OpenUrl("mailto:a@b.example?subject=x"));
    EXPECT_EQ(seen, "mailto:a@b.example?subject=x");
    EXPECT_FALSE(OpenUrl("mailto:refused"));
    EXPECT_FALSE(OpenUrl(""));
    EXPECT_EQ(calls, 2) << "an empty link never reaches the platform";
    // The opener holds references to locals of this test, so it is removed before they go away.
    SetUrlOpener(nullptr);
}

}  // namespace
}  // namespace engine
