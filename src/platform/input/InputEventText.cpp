/*
 * Turns one event into one JSON line and back, each type carrying only the fields it uses. Writing
 * goes straight through InputEventToLine. Reading checks the frame and type first, then the ids
 * and position shared by groups of types, and leaves what is special to one type to ReadDetails.
 * The two directions must keep the same field names and the same grouping by IsTouch, IsPad and
 * HasPosition, or a saved line will not load again.
 */
#include "InputEventText.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "InputTimeline.h"

namespace engine {

namespace {
using Json = nlohmann::json;
using T = InputEventType;
// Limit for x and y in pixels, either sign. It is wide enough for touches and mouse moves outside
// the window.
constexpr double kMaxCoord = 1e6;

bool IsTouch(T t) {
    return t == T::TouchDown || t == T::TouchMove || t == T::TouchUp || t == T::TouchCancel;
}
bool IsPad(T t) {
    return t == T::ControllerAdded || t == T::ControllerRemoved || t == T::ControllerButtonDown ||
           t == T::ControllerButtonUp || t == T::ControllerAxisMove;
}
bool HasPosition(T t) {
    return t == T::MouseMove || IsTouch(t);
}

// Typed reads from one JSON object. Each reader returns false after putting the reason in `error`,
// so callers can chain them with || and stop at the first failure. It holds references only, so
// the JSON and the string must outlive it.
struct Fields {
    const Json& j;
    std::string& error;
    // The pointer goes into `j` itself and is null when the field is absent.
    const Json* Need(const char* name) {
        auto it = j.find(name);
        if (it == j.end()) {
            error = std::string("missing \"") + name + "\"";
            return nullptr;
        }
        return &*it;
    }
    bool Int(const char* name, int64_t lo, int64_t hi, int64_t& out) {
        const Json* v = Need(name);
        if (!v) return false;
        // A number written with a fraction part is refused even when it is whole: 1 passes as a
        // mouse button, 1.0 does not. Both bounds are inclusive.
        if (!v->is_number_integer() || v->get<int64_t>() < lo || v->get<int64_t>() > hi) {
            error = std::string("\"") + name + "\" must be a whole number in " +
                    std::to_string(lo) + ".." + std::to_string(hi);
            return false;
        }
        out = v->get<int64_t>();
        return true;
    }
    bool Float(const char* name, double limit, float& out) {
        const Json* v = Need(name);
        if (!v) return false;
        // Anything that is not a number becomes NAN, so the one isfinite test below refuses wrong
        // types and non-finite values together.
        double d = v->is_number() ? v->get<double>() : NAN;
        if (!std::isfinite(d) || std::fabs(d) > limit) {
            error = std::string("\"") + name + "\" must be a number within +-" + Json(limit).dump();
            return false;
        }
        out = static_cast<float>(d);
        return true;
    }
    bool Name(const char* name, std::string& out) {
        const Json* v = Need(name);
        if (!v) return false;
        if (!v->is_string()) {
            error = std::string("\"") + name + "\" must be a name";
            return false;
        }
        out = v->get<std::string>();
        return true;
    }
};

// Reads the fields that belong to one type only. It expects `error` to be empty on entry, because
// the controller cases use an empty error as their sign of success.
bool ReadDetails(Fields& f, InputEvent& e) {
    std::string name;
    int64_t n = 0;
    switch (e.type) {
        case T::KeyDown:
        case T::KeyUp:
            if (!f.Name("key", name)) return false;
            e.key = KeyFromName(name);
            // The name "None" is refused here too, since it also comes back as Key::None.
            if (e.key == Key::None) f.error = "unknown key \"" + name + "\"";
            return e.key != Key::None;
        case T::MouseButtonDown:
        case T::MouseButtonUp:
            if (!f.Int("button", 0, 2, n)) return false;
            e.mouseButton = static_cast<int>(n);
            return true;
        case T::ControllerButtonDown:
        case T::ControllerButtonUp:
            if (!f.Name("button", name)) return false;
            if (!ControllerButtonFromName(name, e.controllerButton))
                f.error = "unknown controller button \"" + name + "\"";
            return f.error.empty();
        case T::ControllerAxisMove:
            if (!f.Name("axis", name) || !f.Float("value", 1, e.value)) return false;
            if (!ControllerAxisFromName(name, e.controllerAxis))
                f.error = "unknown controller axis \"" + name + "\"";
            return f.error.empty();
        case T::ScreenSize: {
            int64_t w = 0, h = 0;
            if (!f.Int("width", 1, 65536, w) || !f.Int("height", 1, 65536, h)) return false;
            e.width = static_cast<int>(w);
            e.height = static_cast<int>(h);
            return true;
        }
        // Mouse moves, touches, added or removed controllers and ReleaseAll have nothing left to
        // read.
        default:
            return true;
    }
}
}  // namespace

std::string InputEventToLine(int64_t frame, const InputEvent& e) {
    Json j;
    j["frame"] = frame;
    j["type"] = InputEventTypeName(e.type);
    switch (e.type) {
        case T::KeyDown:
        case T::KeyUp:
            j["key"] = KeyName(e.key);
            break;
        case T::MouseButtonDown:
        case T::MouseButtonUp:
            j["button"] = e.mouseButton;
            break;
        case T::ControllerButtonDown:
        case T::ControllerButtonUp:
            j["button"] = ControllerButtonName(e.controllerButton);
            break;
        case T::ControllerAxisMove:
            j["axis"] = ControllerAxisName(e.controllerAxis);
            // The float is widened to double, so 0.1f is written as 0.10000000149011612, and
            // narrowing it on load gives the same float back.
            j["value"] = e.value;
            break;
        case T::ScreenSize:
            j["width"] = e.width;
            j["height"] = e.height;
            break;
        default:
            break;
    }
    if (IsTouch(e.type)) j["finger"] = e.id;
    if (IsPad(e.type)) j["device"] = e.id;
    if (HasPosition(e.type)) {
        j["x"] = e.position.x;
        j["y"] = e.position.y;
    }
    return j.dump();
}

// On false, `frame` and `e` may already be partly filled, so the caller has to drop them.
bool InputEventFromJson(const Json& j, int64_t& frame, InputEvent& e, std::string& error) {
    if (!j.is_object()) {
        error = "expected an object";
        return false;
    }
    Fields f{j, error};
    std::string type;
    if (!f.Int("frame", 0, InputTimeline::kMaxFrame, frame) || !f.Name("type", type)) return false;
    // Fields the type does not use keep their defaults, so whatever `e` held before cannot leak in
    // and upset operator==.
    e = InputEvent{};
    if (!InputEventTypeFromName(type, e.type)) {
        error = "unknown event type \"" + type + "\"";
        return false;
    }
    const int64_t kMaxId = int64_t{1} << 53;  // exact in a JSON number
    if (IsTouch(e.type) && !f.Int("finger", -kMaxId, kMaxId, e.id)) return false;
    if (IsPad(e.type) && !f.Int("device", -kMaxId, kMaxId, e.id)) return false;
    if (HasPosition(e.type) &&
        (!f.Float("x", kMaxCoord, e.position.x) || !f.Float("y", kMaxCoord, e.position.y)))
        return false;
    return ReadDetails(f, e);
}

}  // namespace engine
