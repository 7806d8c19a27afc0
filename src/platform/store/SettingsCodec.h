#pragma once
// The text form of the stored settings: a small JSON document that a person
// can read and edit, and that gives back every key and value byte for byte.
//
//   {"version": 1,
//    "values":  {"Credits": {"int": 5}, "Volume": {"float": 0.8},
//                "Name": {"string": "Ada"}, "Blob": {"hex": "ff00"}},
//    "hexKeys": {"ff41": {"int": 3}}}
//
// JSON text must be UTF-8, so a string value that is not valid UTF-8 is
// written as "hex", and a key that is not valid UTF-8 goes, hex-encoded, into
// "hexKeys". Floats are written with the fewest digits that read back as the
// same float; infinities and NaN as the strings "inf", "-inf", "nan".
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine::store {

using PrefValue = std::variant<int, float, std::string>;
using PrefMap = std::map<std::string, PrefValue, std::less<>>;

inline constexpr int kSettingsVersion = 1;

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool IsValidUtf8(std::string_view s);
std::string HexEncode(std::string_view bytes);
// False when the text is not an even number of hex digits.
bool HexDecode(std::string_view hex, std::string& out);
// The text with control characters and invalid bytes shown as \xNN, for logs.
std::string Printable(std::string_view s);

std::string EncodeSettings(const PrefMap& values);

struct DecodeResult {
    bool ok = false;                   // false: the file as a whole is unusable
    std::string problem;               // why, when !ok
    PrefMap values;                    // what could be read
    std::vector<std::string> skipped;  // one line per value left out, when ok
};
DecodeResult DecodeSettings(std::string_view text);

}  // namespace engine::store
