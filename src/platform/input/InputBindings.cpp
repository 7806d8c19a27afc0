/*
 * Builds the table of named axes and buttons from JSON and looks entries up by name. Text and file
 * input both end in Merge, which hands each section to ReadGroup; that finds or creates the named
 * entry and passes its fields to ReadAxis or ReadButton. One Reader goes through the whole merge,
 * so a bad field anywhere turns the final result false while the good fields around it still take
 * effect. Sources merged later win, which is why Load applies the player's file last.
 */
#include "InputBindings.h"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "NameMatch.h"
#include "platform/core/Log.h"

namespace engine {

namespace {
using Json = nlohmann::json;
// 1 << 20 is 1,048,576 bytes. The warnings below spell out all three limits as text, so change the
// number and its message together.
constexpr size_t kMaxFileBytes = 1 << 20;
constexpr size_t kMaxListItems = 16;
constexpr size_t kMaxEntries = 256;

// Reports bad entries of one merge as "<source>: <place>: <what>".
struct Reader {
    // A reference, so the string passed to Merge has to outlive the Reader.
    const std::string& source;
    // Goes from true to false at the first bad entry and is not set back within a merge.
    bool ok = true;
    void Bad(const std::string& place, const std::string& what) {
        log::Warn(source, ": ", place, ": ", what, "; skipped");
        ok = false;
    }
};

// KeyFromName answers Key::None for a name it doesn't know, so a list can't bind None on purpose:
// it counts as a bad item.
bool ReadKey(const Json& j, Key& out) {
    if (!j.is_string()) return false;
    out = KeyFromName(j.get_ref<const std::string&>());
    return out != Key::None;
}
bool ReadPad(const Json& j, ControllerButton& out) {
    return j.is_string() && ControllerButtonFromName(j.get_ref<const std::string&>(), out);
}
bool ReadMouse(const Json& j, int& out) {
    if (!j.is_number_integer()) return false;
    auto v = j.get<long long>();
    // The narrowing may mangle a huge number, but the range test uses the wide value and ReadList
    // drops the result when this returns false.
    out = static_cast<int>(v);
    return v >= 0 && v <= 2;
}

// A list field: a bad item is skipped, the good ones kept.
template <class T, class F>
void ReadList(Reader& r, const Json& j, const std::string& place, std::vector<T>& out, F readOne,
              const char* what) {
    // Both early returns come before the clear, so a value of the wrong type or an overlong list
    // leaves the earlier bindings in place.
    if (!j.is_array()) return r.Bad(place, "expected a list");
    if (j.size() > kMaxListItems) return r.Bad(place, "more than 16 entries");
    // From here the list replaces the old one and is not added to it. An empty list therefore
    // unbinds the field, and so does a list in which every item is bad. With ["Space", 5] over two
    // old keys, only Space remains, provided it is a known name.
    out.clear();
    for (size_t i = 0; i < j.size(); ++i) {
        T v{};
        if (readOne(j[i], v))
            out.push_back(v);
        else
            r.Bad(place + "[" + std::to_string(i) + "]",
                  std::string("not a ") + what + ": " + j[i].dump());
    }
}

void ReadNumber(Reader& r, const Json& j, const std::string& place, float& out, float lo,
                float hi) {
    if (!j.is_number()) return r.Bad(place, "expected a number");
    double v = j.get<double>();
    // Both ends are allowed: a deadZone of 0 or 0.99 is taken, 1 is refused. A refused number
    // keeps the old value and is not clamped.
    if (!std::isfinite(v) || v < lo || v > hi)
        return r.Bad(place, log::Cat("out of range ", lo, "..", hi));
    out = static_cast<float>(v);
}
void ReadFlag(Reader& r, const Json& j, const std::string& place, bool& out) {
    if (!j.is_boolean()) return r.Bad(place, "expected true or false");
    out = j.get<bool>();
}

// Writes straight into the binding, field by field, so fields the JSON doesn't mention keep what
// an earlier merge or the struct's defaults gave them.
void ReadAxis(Reader& r, const Json& j, const std::string& at, AxisBinding& a) {
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& f = it.key();
        std::string place = at + "." + f;
        const Json& v = it.value();
        if (f == "positive")
            ReadList(r, v, place, a.positive, ReadKey, "key");
        else if (f == "negative")
            ReadList(r, v, place, a.negative, ReadKey, "key");
        else if (f == "controllerPositive")
            ReadList(r, v, place, a.controllerPositive, ReadPad, "controller button");
        else if (f == "controllerNegative")
            ReadList(r, v, place, a.controllerNegative, ReadPad, "controller button");
        else if (f == "controllerAxis") {
            // null takes the stick off an axis that an earlier source gave one; leaving the field
            // out keeps it. An unknown name also keeps the earlier stick.
            ControllerAxis ax{};
            if (v.is_null())
                a.hasControllerAxis = false;
            else if (v.is_string() && ControllerAxisFromName(v.get_ref<const std::string&>(), ax))
                a.hasControllerAxis = true, a.controllerAxis = ax;
            else
                r.Bad(place, "not a controller axis: " + v.dump());
        } else if (f == "gravity")
            ReadNumber(r, v, place, a.gravity, 0, 1e6f);
        else if (f == "sensitivity")
            ReadNumber(r, v, place, a.sensitivity, 0, 1e6f);
        else if (f == "deadZone")
            ReadNumber(r, v, place, a.deadZone, 0, 0.99f);
        else if (f == "snap")
            ReadFlag(r, v, place, a.snap);
        else if (f == "invert")
            ReadFlag(r, v, place, a.invert);
        else
            r.Bad(place, "unknown field");
    }
}

void ReadButton(Reader& r, const Json& j, const std::string& at, ButtonBinding& b) {
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& f = it.key();
        std::string place = at + "." + f;
        if (f == "keys")
            ReadList(r, it.value(), place, b.keys, ReadKey, "key");
        else if (f == "mouse")
            ReadList(r, it.value(), place, b.mouseButtons, ReadMouse, "mouse button 0..2");
        else if (f == "controller")
            ReadList(r, it.value(), place, b.controllerButtons, ReadPad, "controller button");
        else
            r.Bad(place, "unknown field");
    }
}

// The pointer leads into the vector and is good only until the vector grows. ReadGroup uses it
// before any push_back in the same round.
template <class T>
T* Find(std::vector<T>& list, const std::string& name) {
    for (auto& e : list)
        if (NamesMatch(e.name, name)) return &e;
    return nullptr;
}

template <class T, class F>
void ReadGroup(Reader& r, const Json& j, const std::string& at, std::vector<T>& list, F readEntry) {
    // A group of the wrong type is refused whole, leaving its list as it was.
    if (!j.is_object()) return r.Bad(at, "expected an object of named entries");
    for (auto it = j.begin(); it != j.end(); ++it) {
        std::string place = at + "." + it.key();
        // Looked up before the size check, so a full list of 256 still accepts changes to entries
        // it has; only new names are turned away. A matched entry keeps its first spelling.
        T* existing = Find(list, it.key());
        if (it.key().empty())
            r.Bad(place, "empty name");
        else if (!it.value().is_object())
            r.Bad(place, "expected an object");
        else if (!existing && list.size() >= kMaxEntries)
            r.Bad(place, "more than 256 entries");
        else if (existing)
            readEntry(r, it.value(), place, *existing);
        else {
            // A new entry starts from the struct's defaults and is added even if some or all of
            // its fields were bad.
            T entry;
            entry.name = it.key();
            readEntry(r, it.value(), place, entry);
            list.push_back(std::move(entry));
        }
    }
}
}  // namespace

// Not all-or-nothing: false means something was skipped, and whatever was good has already been
// merged.
bool InputBindings::Merge(const Json& section, const std::string& source) {
    Reader r{source};
    if (!section.is_object()) {
        r.Bad("input", "expected an object with \"axes\" and \"buttons\"");
        return false;
    }
    for (auto it = section.begin(); it != section.end(); ++it) {
        if (it.key() == "axes")
            ReadGroup(r, it.value(), "axes", axes, ReadAxis);
        else if (it.key() == "buttons")
            ReadGroup(r, it.value(), "buttons", buttons, ReadButton);
        else
            r.Bad(it.key(), "unknown field");
    }
    return r.ok;
}

bool InputBindings::MergeText(const std::string& text, const std::string& source) {
    // The false turns exceptions off, so a syntax error comes back as a discarded value. Empty
    // text is such an error too.
    Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded()) {
        log::Warn(source, ": not valid JSON; bindings left as they were");
        return false;
    }
    return Merge(j, source);
}

bool InputBindings::MergeFile(const std::string& path) {
    if (path.empty()) return true;
    std::ifstream f(path, std::ios::binary);
    if (!f) return true;  // no player override yet
    f.seekg(0, std::ios::end);
    // tellg gives -1 on failure, which the signed type keeps visible for the check below.
    // Measuring first means an oversized file is never read into memory.
    auto size = static_cast<long long>(f.tellg());
    if (size < 0 || static_cast<size_t>(size) > kMaxFileBytes) {
        log::Warn(path, ": unreadable or larger than 1 MiB; bindings left as they were");
        return false;
    }
    // Back to the start, or the read below would begin at the end and find nothing.
    f.seekg(0);
    std::ostringstream s;
    s << f.rdbuf();
    return MergeText(s.str(), path);
}

// The merge results are ignored on purpose of always returning usable bindings: problems are
// logged, and the player's file is applied even when the settings have no section.
InputBindings InputBindings::Load(const Json& section, const std::string& source,
                                  const std::string& playerFile) {
    InputBindings b;
    if (section.is_null())
        log::Warn(source, ": no input section; no axes or buttons are bound");
    else
        b.Merge(section, source);
    b.MergeFile(playerFile);
    return b;
}

// Scans in order and returns the first match, or null. The pointer stops being valid once axes is
// changed in size, for example by another merge.
const AxisBinding* InputBindings::FindAxis(std::string_view name) const {
    for (auto& a : axes)
        if (NamesMatch(a.name, name)) return &a;
    return nullptr;
}
const ButtonBinding* InputBindings::FindButton(std::string_view name) const {
    for (auto& b : buttons)
        if (NamesMatch(b.name, name)) return &b;
    return nullptr;
}

}  // namespace engine
