/*
 * Checks the building blocks of the settings format in memory, without a file: the UTF-8 test, hex
 * coding, escaping for the log, and the encoding and decoding of a whole map. The UTF-8 test
 * matters most, because the JSON library throws on a string that is not valid. It is checked
 * against a hand-made table and then against the library itself.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <random>

#include "platform/store/SettingsCodec.h"

using namespace engine::store;

namespace {

TEST(SettingsCodec, Utf8Validation) {
    struct Case {
        std::string bytes;
        bool valid;
    };
    const Case cases[] = {
        {"", true},
        {"ascii", true},
        {std::string("\0", 1), true},
        {"\xc3\xa9", true},           // é
        {"\xe6\x97\xa5", true},       // 日
        {"\xf0\x9f\x9a\x80", true},   // 🚀
        {"\xef\xbf\xbf", true},       // U+FFFF is a noncharacter, still UTF-8
        {"\xf4\x8f\xbf\xbf", true},   // U+10FFFF
        {"\x80", false},              // lone continuation
        {"\xc3", false},              // cut short
        {"\xe6\x97", false},          // cut short
        {"\xc0\xaf", false},          // overlong
        {"\xc1\xbf", false},          // overlong
        {"\xe0\x80\xaf", false},      // overlong
        {"\xf0\x80\x80\xaf", false},  // overlong
        {"\xed\xa0\x80", false},      // surrogate
        {"\xed\xbf\xbf", false},      // surrogate
        {"\xf4\x90\x80\x80", false},  // above U+10FFFF
        {"\xf5\x80\x80\x80", false},
        {"\xff", false},
        {"\xc3\xa9\xff", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsValidUtf8(c.bytes), c.valid) << Printable(c.bytes);
}

// Our check must agree with the JSON library's, which refuses to write
// strings it finds invalid: random short byte strings, both ways.
TEST(SettingsCodec, Utf8ValidationAgreesWithTheJsonLibrary) {
    // The fixed seed makes a failure repeatable.
    std::mt19937 rng(99);
    // These bytes sit at the edges of the UTF-8 lead and continuation ranges, where mistakes are
    // likely. Bytes drawn from all 256 values would seldom form a valid sequence.
    const unsigned char pool[] = {0x00, 0x41, 0x7f, 0x80, 0x8f, 0x90, 0x9f, 0xa0, 0xbf, 0xc0,
                                  0xc2, 0xdf, 0xe0, 0xed, 0xef, 0xf0, 0xf4, 0xf5, 0xff};
    for (int i = 0; i < 20000; ++i) {
        // Lengths run from 0 to 5, enough for the empty string and for a four-byte sequence with
        // one byte to spare.
        std::string s(rng() % 6, '\0');
        for (char& c : s) c = static_cast<char>(pool[rng() % sizeof pool]);
        bool json = true;
        try {
            (void)nlohmann::json(s).dump();
        } catch (const nlohmann::json::type_error&) {
            json = false;
        }
        ASSERT_EQ(IsValidUtf8(s), json) << HexEncode(s);
    }
}

TEST(SettingsCodec, Hex) {
    std::string all;
    // All 256 byte values, so NUL and bytes that are negative as a signed char are covered.
    for (int i = 0; i < 256; ++i) all.push_back(static_cast<char>(i));
    std::string back;
    ASSERT_TRUE(HexDecode(HexEncode(all), back));
    EXPECT_EQ(back, all);
    EXPECT_EQ(HexEncode("\x01\xab"), "01ab");
    // Encoding writes lower case, but decoding accepts both, as a person may have edited the file.
    EXPECT_TRUE(HexDecode("01AB", back));
    EXPECT_EQ(back, "\x01\xab");
    // An odd number of digits is refused, as is a character that is no hex digit.
    EXPECT_FALSE(HexDecode("abc", back));
    EXPECT_FALSE(HexDecode("zz", back));
    EXPECT_TRUE(HexDecode("", back));
    EXPECT_EQ(back, "");
}

TEST(SettingsCodec, PrintableEscapesWhatALogShouldNotHold) {
    EXPECT_EQ(Printable("a\nb"), "a\\x0ab");
    EXPECT_EQ(Printable("caf\xc3\xa9"), "caf\xc3\xa9");
    // Validity is judged for the whole string: one bad byte at the end causes the valid é before
    // it to be escaped too.
    EXPECT_EQ(Printable("caf\xc3\xa9\xff"), "caf\\xc3\\xa9\\xff");
}

TEST(SettingsCodec, EncodeThenDecodeGivesTheSameValues) {
    PrefMap values = {{"i", 5},
                      {"f", -0.0f},
                      {"s", std::string("x\0y", 3)},
                      {"\xff", std::string("\xfe")},
                      {"", std::string("")}};
    DecodeResult r = DecodeSettings(EncodeSettings(values));
    ASSERT_TRUE(r.ok) << r.problem;
    EXPECT_TRUE(r.skipped.empty());
    ASSERT_EQ(r.values.size(), values.size());
    // -0.0f == 0.0f is true, so the loop below could not notice a lost sign. The float is checked
    // here and left out there.
    EXPECT_TRUE(std::signbit(std::get<float>(r.values.at("f"))));
    for (const auto& [k, v] : values) {
        if (k != "f") {
            EXPECT_EQ(r.values.at(k), v) << Printable(k);
        }
    }
}

}  // namespace
