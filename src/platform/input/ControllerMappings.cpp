/*
 * Turns text in SDL's mapping form into a list with one entry per GUID. LoadControllerMappings
 * runs AddFile on two paths in turn; AddFile checks the size and passes the text to AddText, which
 * cuts it into lines and has ParseControllerMapping check and normalise each. A result for another
 * platform is dropped; otherwise it replaces the entry with the same GUID or goes at the end, so
 * the order of calls decides which line wins. Find and the replacement both depend on GUIDs being
 * stored in lower case.
 */
#include "ControllerMappings.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <fstream>
#include <sstream>

#include "platform/core/Log.h"

namespace engine {

namespace {

constexpr std::array<std::string_view, 26> kElements = {
    "a",           "b",          "x",          "y",         "back",          "guide",
    "start",       "leftstick",  "rightstick", "leftshoulder", "rightshoulder", "dpup",
    "dpdown",      "dpleft",     "dpright",    "misc1",     "paddle1",       "paddle2",
    "paddle3",     "paddle4",    "touchpad",   "leftx",     "lefty",         "rightx",
    "righty",      "lefttrigger"};
constexpr std::string_view kLastElement = "righttrigger";

// One leading sign is allowed, for half an axis such as "+leftx". The caller keeps the sign in its
// duplicate check, so "+leftx" and "-leftx" can stand in one line.
bool IsElement(std::string_view k) {
    if (!k.empty() && (k[0] == '+' || k[0] == '-')) k.remove_prefix(1);
    return k == kLastElement || std::find(kElements.begin(), kElements.end(), k) != kElements.end();
}

// The limit of three characters keeps v at 999 or below, so it can't overflow. Leading zeros use
// up characters: "007" reads as 7, "0007" is refused.
bool Digits(std::string_view s, int maxValue) {
    if (s.empty() || s.size() > 3) return false;
    int v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    return v <= maxValue;
}

// b3, a2, -a1, +a5~ (inverted), h0.4
bool IsInput(std::string_view v) {
    // A sign picks half of an axis, so only 'a' may follow it: "-a1" passes, "-b1" doesn't.
    if (!v.empty() && (v[0] == '+' || v[0] == '-')) {
        v.remove_prefix(1);
        if (v.empty() || v[0] != 'a') return false;
    }
    if (v.size() < 2) return false;
    char kind = v[0];
    v.remove_prefix(1);
    if (kind == 'b') return Digits(v, 255);
    if (kind == 'a') {
        // The '~' goes before the digits are checked; "a~" then leaves an empty string, which
        // Digits refuses.
        if (!v.empty() && v.back() == '~') v.remove_suffix(1);
        return Digits(v, 255);
    }
    if (kind == 'h') {
        size_t dot = v.find('.');
        if (dot == std::string_view::npos || !Digits(v.substr(0, dot), 255)) return false;
        std::string_view mask = v.substr(dot + 1);
        // Exactly one direction bit is accepted: "h0.4" passes, while "h0.3", two directions at
        // once, doesn't.
        return mask == "1" || mask == "2" || mask == "4" || mask == "8";
    }
    return false;
}

// Bytes from 0x80 up pass, so UTF-8 names are accepted; without the cast they would be negative
// where char is signed. A tab inside the line is refused.
bool Printable(std::string_view s) {
    return std::all_of(s.begin(), s.end(),
                       [](char c) { return static_cast<unsigned char>(c) >= 0x20 && c != 0x7f; });
}

// Takes '\r' off the end only, where splitting Windows text at '\n' leaves it. The result points
// into the caller's text.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.back() == '\r' || s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    return s;
}

}  // namespace

// `out` is written only after every check has passed, so a failed call leaves it as it was.
// `platform` is cleared at once and may hold the line's value even on failure; it stays empty if
// the line names none.
bool ParseControllerMapping(std::string_view line, ControllerMapping& out, std::string& platform,
                            std::string& why) {
    platform.clear();
    if (line.size() > ControllerMappings::kMaxLineBytes) {
        why = "longer than 1024 bytes";
        return false;
    }
    if (!Printable(line)) {
        why = "control characters in the line";
        return false;
    }
    size_t c1 = line.find(',');
    size_t c2 = c1 == std::string_view::npos ? c1 : line.find(',', c1 + 1);
    if (c2 == std::string_view::npos) {
        why = "expected GUID,name,mappings";
        return false;
    }
    std::string_view guid = line.substr(0, c1);
    if (guid.size() != 32 ||
        !std::all_of(guid.begin(), guid.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); })) {
        why = "the GUID is not 32 hex digits";
        return false;
    }
    std::string_view name = Trim(line.substr(c1 + 1, c2 - c1 - 1));
    if (name.empty()) {
        why = "no name";
        return false;
    }
    std::string rest;
    std::vector<std::string_view> seen;
    int inputs = 0;
    bool hasCrc = false;
    std::string_view fields = line.substr(c2 + 1);
    while (!fields.empty()) {
        size_t comma = fields.find(',');
        std::string_view f = Trim(fields.substr(0, comma));
        // With no comma left the last field empties `fields` and ends the loop, so a trailing
        // comma is optional. Empty fields, as in "a:b0,,b:b1", are skipped.
        fields = comma == std::string_view::npos ? std::string_view() : fields.substr(comma + 1);
        if (f.empty()) continue;
        size_t colon = f.find(':');
        if (colon == std::string_view::npos) {
            why = log::Cat("\"", f, "\" is not key:value");
            return false;
        }
        std::string_view key = f.substr(0, colon), value = f.substr(colon + 1);
        if (key == "platform") {
            platform = std::string(value);
        } else if (key == "crc" || key == "hint" || key == "sdk>=" || key == "sdk<=") {
            hasCrc = hasCrc || key == "crc";
            // SDL's own qualifiers: passed through as they are.
        } else if (IsElement(key)) {
            if (!IsInput(value)) {
                why = log::Cat("\"", value, "\" is not a button, axis or hat for ", key);
                return false;
            }
            if (std::find(seen.begin(), seen.end(), key) != seen.end()) {
                why = log::Cat(key, " is given twice");
                return false;
            }
            seen.push_back(key);
            ++inputs;
        } else {
            why = log::Cat("unknown element \"", key, "\"");
            return false;
        }
        // Qualifiers and the platform are kept here too, in their order. The comma after each
        // field lets the crc field be appended below.
        rest += f;
        rest += ',';
    }
    // Qualifiers don't count as inputs: a line with only "platform:Linux" after the name fails
    // here.
    if (inputs == 0) {
        why = "maps no buttons or axes";
        return false;
    }
    out.guid.assign(guid);
    std::transform(out.guid.begin(), out.guid.end(), out.guid.begin(),
                   [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
    // A GUID as SDL reports it carries the name's checksum in bytes 2-3; SDL
    // only matches mapping lines with those bytes zero and the checksum as a
    // "crc:" field, so a line copied from a device report is put that way.
    if (out.guid.compare(4, 4, "0000") != 0) {
        // The GUID holds the checksum low byte first, so the two bytes are swapped: "a1b2" at
        // characters 4 to 7 becomes "crc:b2a1,". A crc the line already has is kept instead.
        if (!hasCrc) rest += "crc:" + out.guid.substr(6, 2) + out.guid.substr(4, 2) + ",";
        out.guid.replace(4, 4, "0000");
    }
    out.name.assign(name);
    out.line = out.guid + "," + out.name + "," + rest;
    return true;
}

bool ControllerMappings::AddText(std::string_view text, const std::string& source) {
    size_t bad = 0;
    // Runs on both ways out of the loop. With 13 bad lines, ten were logged one by one and this
    // reports the other 3.
    auto counted = [&] {
        if (bad > kMaxLineWarnings)
            log::Warn(source, ": ", bad - kMaxLineWarnings, " more bad lines skipped");
    };
    size_t lineNo = 0;
    while (!text.empty()) {
        size_t nl = text.find('\n');
        std::string_view raw = text.substr(0, nl);
        text = nl == std::string_view::npos ? std::string_view() : text.substr(nl + 1);
        ++lineNo;
        std::string_view line = Trim(raw);
        if (line.empty() || line[0] == '#') continue;
        ControllerMapping m;
        std::string linePlatform, why;
        std::string where = log::Cat(source, ":", lineNo);
        if (!ParseControllerMapping(line, m, linePlatform, why)) {
            if (++bad <= kMaxLineWarnings) log::Warn(where, ": ", why, "; line skipped");
            continue;
        }
        // The platform is known only after parsing, so a malformed line counts as bad whichever
        // platform it names. A line that names none is kept.
        if (!linePlatform.empty() && linePlatform != platform) continue;
        m.source = where;
        auto same = std::find_if(mappings_.begin(), mappings_.end(),
                                 [&](const ControllerMapping& e) { return e.guid == m.guid; });
        // Looked up before the limit is checked, so a full list still takes a new line for a GUID
        // it holds. The entry keeps its place.
        if (same != mappings_.end()) {
            *same = std::move(m);
        } else if (mappings_.size() >= kMaxMappings) {
            // Mappings added so far stay, but the result is false even if no line was bad.
            counted();
            log::Warn(where, ": more than ", kMaxMappings, " mappings; the rest is skipped");
            return false;
        } else {
            mappings_.push_back(std::move(m));
        }
    }
    counted();
    return bad == 0;
}

bool ControllerMappings::AddFile(const std::string& path) {
    if (path.empty()) return true;
    std::ifstream f(path, std::ios::binary);
    if (!f) return true;  // no file: nothing to add
    f.seekg(0, std::ios::end);
    auto size = static_cast<long long>(f.tellg());
    // tellg gives -1 on failure; that is tested first because the cast would turn it into a huge
    // number. Exactly 1 MiB still passes.
    if (size < 0 || static_cast<size_t>(size) > kMaxFileBytes) {
        log::Warn(path, ": unreadable or larger than 1 MiB; no mappings read from it");
        return false;
    }
    f.seekg(0);
    std::ostringstream s;
    s << f.rdbuf();
    return AddText(s.str(), path);
}

// Only the argument is lowered, as stored GUIDs already are. It needs zeros in characters 4 to 7,
// like the stored ones. The pointer is good only until the list next changes.
const ControllerMapping* ControllerMappings::Find(std::string_view guid) const {
    for (auto& m : mappings_)
        if (m.guid.size() == guid.size() &&
            std::equal(m.guid.begin(), m.guid.end(), guid.begin(), [](char a, char b) {
                return a == std::tolower(static_cast<unsigned char>(b));
            }))
            return &m;
    return nullptr;
}

std::string ControllerMappings::ToText() const {
    std::string s;
    for (auto& m : mappings_) s += m.line + "\n";
    return s;
}

ControllerMappings LoadControllerMappings(const std::string& shippedFile,
                                          const std::string& playerFile) {
    ControllerMappings m;
    m.AddFile(shippedFile);
    // Counted before the player's file, so the log's second number is the total: 300 shipped plus
    // 5 player lines, 2 of them for known GUIDs, gives 303. Both AddFile results are ignored,
    // since problems are already logged and the good lines still count.
    size_t shipped = m.all().size();
    m.AddFile(playerFile);
    log::Info("input: ", shipped, " controller mappings from ", shippedFile,
              playerFile.empty() ? "" : log::Cat(", ", m.all().size(), " with ", playerFile));
    return m;
}

}  // namespace engine
