/*
 * Turns the settings map into JSON text and back. EncodeSettings sorts entries into two sections
 * by whether the key is valid UTF-8, and EncodeValue wraps each value in an object naming its
 * type. DecodeSettings checks the document's outer shape and version first, then DecodeSection
 * passes each entry through DecodeValue. Faults in the document or a section reject the whole file
 * through problem, whereas a bad entry costs only itself and adds a line to skipped.
 */
#include "SettingsCodec.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

namespace engine::store {

using nlohmann::json;

namespace {

constexpr char kHexDigits[] = "0123456789abcdef";

// Both letter cases are accepted, though HexEncode writes lower case. -1 marks any other
// character.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The number of bytes of the UTF-8 sequence at s[i], or 0 when it is invalid.
std::size_t Utf8Length(std::string_view s, std::size_t i) {
    // Plain char may be signed, which would make bytes from 0x80 up negative and break the range
    // checks.
    auto at = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    // The bounds check comes first, so a sequence cut off by the end of the text is invalid
    // instead of being read past it.
    auto cont = [&](std::size_t k, unsigned lo = 0x80, unsigned hi = 0xBF) {
        return k < s.size() && at(k) >= lo && at(k) <= hi;
    };
    unsigned c = at(i);
    if (c < 0x80) return 1;
    // C0 and C1 are left out because they could only start overlong forms. A continuation byte
    // with no lead byte falls through to the final 0.
    if (c >= 0xC2 && c <= 0xDF) return cont(i + 1) ? 2 : 0;
    if (c >= 0xE0 && c <= 0xEF) {
        unsigned lo = c == 0xE0 ? 0xA0 : 0x80;  // no overlong forms
        unsigned hi = c == 0xED ? 0x9F : 0xBF;  // no surrogates
        return cont(i + 1, lo, hi) && cont(i + 2) ? 3 : 0;
    }
    if (c >= 0xF0 && c <= 0xF4) {
        // A second byte below 0x90 after F0 would encode something under U+10000, which has a
        // shorter form.
        unsigned lo = c == 0xF0 ? 0x90 : 0x80;
        unsigned hi = c == 0xF4 ? 0x8F : 0xBF;  // nothing above U+10FFFF
        return cont(i + 1, lo, hi) && cont(i + 2) && cont(i + 3) ? 4 : 0;
    }
    return 0;
}

json EncodeFloat(float f) {
    // JSON numbers cannot express NaN or infinity, so these travel as the strings that DecodeFloat
    // recognises.
    if (std::isnan(f)) return "nan";
    if (std::isinf(f)) return f > 0 ? "inf" : "-inf";
    // The shortest decimal that reads back as this float, so 0.1f is written
    // "0.1" rather than 0.10000000149011612. Should the double nearest that
    // decimal not round back to the same float, the exact double is used.
    char buf[64];
    auto end = std::to_chars(buf, buf + sizeof buf, f).ptr;
    double d = 0;
    std::from_chars(buf, end, d);
    if (std::bit_cast<std::uint32_t>(static_cast<float>(d)) != std::bit_cast<std::uint32_t>(f))
        d = f;
    return d;
}

// Each result is an object with a single member, such as {"int": 5}, the shape DecodeValue insists
// on. The type name keeps int 1 and float 1 apart when read back.
json EncodeValue(const PrefValue& v) {
    if (auto* i = std::get_if<int>(&v)) return {{"int", *i}};
    if (auto* f = std::get_if<float>(&v)) return {{"float", EncodeFloat(*f)}};
    const auto& s = std::get<std::string>(v);
    if (IsValidUtf8(s)) return {{"string", s}};
    return {{"hex", HexEncode(s)}};
}

std::optional<PrefValue> DecodeInt(const json& v, std::string& why) {
    // A number written as 5.0 is parsed as floating point, so it is refused here even though its
    // value is whole.
    if (!v.is_number_integer()) {
        why = std::string("\"int\" holds ") + (v.is_number() ? "a fraction" : v.type_name());
        return std::nullopt;
    }
    // The parser stores non-negative integers as unsigned and negative ones as signed, so each is
    // range-checked in its own 64-bit type before narrowing: 2147483648 is refused, -2147483648
    // accepted.
    if (v.is_number_unsigned()) {
        auto u = v.get<std::uint64_t>();
        if (u <= static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
            return static_cast<int>(u);
    } else {
        auto i = v.get<std::int64_t>();
        if (i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max())
            return static_cast<int>(i);
    }
    why = "\"int\" is out of the 32-bit range";
    return std::nullopt;
}

std::optional<PrefValue> DecodeFloat(const json& v, std::string& why) {
    if (v.is_string()) {
        const auto& s = v.get_ref<const std::string&>();
        if (s == "inf") return std::numeric_limits<float>::infinity();
        if (s == "-inf") return -std::numeric_limits<float>::infinity();
        if (s == "nan") return std::numeric_limits<float>::quiet_NaN();
        why = "\"float\" holds a string other than inf, -inf or nan";
        return std::nullopt;
    }
    if (!v.is_number()) {
        why = std::string("\"float\" holds ") + v.type_name();
        return std::nullopt;
    }
    // Halfway between the largest float and the next power of two: from
    // there on a double rounds to infinity.
    constexpr double kBeyondFloat = 0x1.ffffffp+127;
    // An integer is fine too, so a hand-edited {"float": 1} reads as 1.0.
    double d = v.get<double>();
    if (std::fabs(d) >= kBeyondFloat) {
        why = "\"float\" is out of the float range";
        return std::nullopt;
    }
    // A double just above the largest float but below the limit rounds down to that largest float.
    return static_cast<float>(d);
}

std::optional<PrefValue> DecodeValue(const json& e, std::string& why) {
    // With two members it would be unclear which type was meant, so the entry is refused, not
    // guessed at.
    if (!e.is_object() || e.size() != 1) {
        why = "expected an object with one member: int, float, string or hex";
        return std::nullopt;
    }
    const std::string& type = e.begin().key();
    const json& v = e.begin().value();
    if (type == "int") return DecodeInt(v, why);
    if (type == "float") return DecodeFloat(v, why);
    if (type == "string" || type == "hex") {
        if (!v.is_string()) {
            why = "\"" + type + "\" holds " + v.type_name();
            return std::nullopt;
        }
        if (type == "string") return v.get<std::string>();
        std::string bytes;
        if (HexDecode(v.get_ref<const std::string&>(), bytes)) return bytes;
        why = "\"hex\" is not an even number of hex digits";
        return std::nullopt;
    }
    why = "unknown type \"" + Printable(type) + "\"";
    return std::nullopt;
}

// Reads one section ("values" or "hexKeys"); returns false if it has the wrong shape.
bool DecodeSection(const json& doc, const char* name, bool hexKeys, DecodeResult& r) {
    auto it = doc.find(name);
    if (it == doc.end()) {
        // EncodeSettings leaves this section out when every key is valid UTF-8.
        if (hexKeys) return true;  // optional
        r.problem = std::string("has no \"") + name + "\" object";
        return false;
    }
    if (!it->is_object()) {
        r.problem = std::string("has a \"") + name + "\" member of type " + it->type_name() +
                    ", expected an object";
        return false;
    }
    for (const auto& [jsonKey, entry] : it->items()) {
        std::string key = jsonKey;
        // Built from the key as the file spells it, so that a log line can be matched to the text
        // even when hex decoding fails.
        std::string shown = hexKeys ? std::string(name) + " \"" + Printable(jsonKey) + "\""
                                    : "\"" + Printable(jsonKey) + "\"";
        if (hexKeys && !HexDecode(jsonKey, key)) {
            r.skipped.push_back("value " + shown + " skipped: the key is not valid hex");
            continue;
        }
        std::string why;
        auto value = DecodeValue(entry, why);
        if (!value) {
            r.skipped.push_back("value " + shown + " skipped: " + why);
            continue;
        }
        // emplace keeps the entry already there. "values" is read before "hexKeys", so if "A" is
        // in the first and "41" in the second, both meaning the key A, the first one wins.
        if (!r.values.emplace(std::move(key), std::move(*value)).second)
            r.skipped.push_back("value " + shown + " skipped: the key appears twice");
    }
    return true;
}

std::string ParseProblem(const json::parse_error& e, std::size_t size) {
    std::string what = e.what();
    // Drop nlohmann's "[json.exception.parse_error.101] " prefix.
    if (auto p = what.find("] "); p != std::string::npos && what.starts_with("[json."))
        what.erase(0, p + 2);
    // An error position at or past the end of the text is reported as truncation, as for a file
    // that stops after {"version": 1.
    bool atEnd = e.byte >= size;
    return (atEnd ? "is truncated (" : "is not valid JSON (") + Printable(what) + ")";
}

}  // namespace

// Steps from one sequence to the next by its length and stops at the first invalid one. Empty text
// is valid.
bool IsValidUtf8(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        std::size_t n = Utf8Length(s, i);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

std::string HexEncode(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() * 2);
    // Going through unsigned char keeps c >> 4 within 0 to 15, a valid index into kHexDigits.
    for (unsigned char c : bytes) {
        out.push_back(kHexDigits[c >> 4]);
        out.push_back(kHexDigits[c & 15]);
    }
    return out;
}

bool HexDecode(std::string_view hex, std::string& out) {
    if (hex.size() % 2) return false;
    // Decoding into a local leaves out untouched on failure. The pair "f0" gives 15 * 16 + 0 =
    // 240, and empty input gives empty output with true.
    std::string bytes;
    bytes.reserve(hex.size() / 2);
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        int hi = HexValue(hex[i]), lo = HexValue(hex[i + 1]);
        if (hi < 0 || lo < 0) return false;
        bytes.push_back(static_cast<char>(hi * 16 + lo));
    }
    out = std::move(bytes);
    return true;
}

std::string Printable(std::string_view s) {
    // Judged for the text as a whole: a single invalid byte makes every byte from 0x80 up appear
    // as \xNN, including those of well-formed characters.
    bool utf8 = IsValidUtf8(s);
    std::string out;
    for (unsigned char c : s) {
        if (c < 0x20 || c == 0x7F || (c >= 0x80 && !utf8)) {
            out += "\\x";
            out.push_back(kHexDigits[c >> 4]);
            out.push_back(kHexDigits[c & 15]);
        } else {
            out.push_back(static_cast<char>(c));
        }
    }
    return out;
}

std::string EncodeSettings(const PrefMap& values) {
    // Written by hand around the library's escaping so that each value sits
    // on one line, which reads and diffs better than a fully indented tree.
    std::string plain, hexKeys;
    // The map is ordered by key, so equal settings give identical text.
    for (const auto& [key, value] : values) {
        bool utf8 = IsValidUtf8(key);
        std::string& out = utf8 ? plain : hexKeys;
        out += out.empty() ? "\n    " : ",\n    ";
        // dump adds the quotes and escapes, but throws on invalid UTF-8, which is why such keys
        // are hex-encoded first.
        out += json(utf8 ? key : HexEncode(key)).dump();
        out += ": ";
        out += EncodeValue(value).dump();
    }
    std::string text = "{\n  \"version\": " + std::to_string(kSettingsVersion) + ",\n";
    // Written even when empty, since DecodeSection requires "values".
    text += "  \"values\": {" + plain + (plain.empty() ? "}" : "\n  }");
    if (!hexKeys.empty()) text += ",\n  \"hexKeys\": {" + hexKeys + "\n  }";
    text += "\n}\n";
    return text;
}

DecodeResult DecodeSettings(std::string_view text) {
    DecodeResult r;
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) {
        r.problem = text.empty() ? "is empty" : "holds only white space";
        return r;
    }
    json doc;
    try {
        doc = json::parse(text.begin(), text.end());
    } catch (const json::parse_error& e) {
        r.problem = ParseProblem(e, text.size());
        return r;
    } catch (const json::exception& e) {  // e.g. a number too large for a double
        r.problem = "is not valid JSON (" + Printable(e.what()) + ")";
        return r;
    }
    if (!doc.is_object()) {
        r.problem = std::string("is not a settings file (the top level is ") + doc.type_name() +
                    ", expected an object)";
        return r;
    }
    auto version = doc.find("version");
    if (version == doc.end() || !version->is_number_integer()) {
        r.problem = "has no version number";
        return r;
    }
    // Any other version is refused before its sections are looked at, as their layout could
    // differ.
    if (*version != kSettingsVersion) {
        r.problem = "has version " + version->dump() + ", which this build cannot read";
        return r;
    }
    if (!DecodeSection(doc, "values", false, r) || !DecodeSection(doc, "hexKeys", true, r)) {
        // "values" may have been read in full before "hexKeys" failed; clearing avoids handing
        // back half a file.
        r.values.clear();
        r.skipped.clear();
        return r;
    }
    r.ok = true;
    return r;
}

}  // namespace engine::store
