/*
 * Turns JSON values into plain field types, returning false with a message when the shape is
 * wrong. The typed readers in FieldTraits.h call these functions, so the full JSON library and
 * Object are needed here and not in that header.
 */
#include "FieldTraits.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "Object.h"

namespace engine::fieldio {

namespace {
bool Finite(double v, std::string& err) {
    if (std::isfinite(v)) return true;
    err = "number is not finite";
    return false;
}
// Elements are written as they are checked, so a failure can leave `out` half filled. The callers
// pass a local array and copy it only on success.
bool ReadFloats(const Json& j, float* out, size_t n, std::string& err) {
    if (!j.is_array() || j.size() != n) {
        err = "expected an array of " + std::to_string(n) + " numbers";
        return false;
    }
    for (size_t i = 0; i < n; ++i) {
        if (!j[i].is_number()) {
            err = "expected an array of " + std::to_string(n) + " numbers";
            return false;
        }
        double v = j[i].get<double>();
        if (!Finite(v, err)) return false;
        out[i] = static_cast<float>(v);
    }
    return true;
}
}  // namespace

bool ReadBool(const Json& j, bool& out, std::string& err) {
    if (!j.is_boolean()) {
        err = "expected true or false";
        return false;
    }
    out = j.get<bool>();
    return true;
}
bool ReadInt(const Json& j, long long& out, std::string& err) {
    if (j.is_number_integer()) {
        out = j.get<long long>();
        return true;
    }
    if (j.is_number_float()) {
        double d = j.get<double>();
        // Accepts 4.0 but not 4.5. Below 9e15 a double holds each whole number exactly, and the
        // cast fits a long long.
        if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 9e15) {
            out = static_cast<long long>(d);
            return true;
        }
    }
    err = "expected an integer";
    return false;
}
bool ReadFloat(const Json& j, double& out, std::string& err) {
    if (!j.is_number()) {
        err = "expected a number";
        return false;
    }
    // Written before the finite check, so the caller must not use `out` when this returns false.
    out = j.get<double>();
    return Finite(out, err);
}
bool ReadString(const Json& j, std::string& out, std::string& err) {
    if (!j.is_string()) {
        err = "expected a string";
        return false;
    }
    out = j.get<std::string>();
    return true;
}
bool ReadVec2(const Json& j, Vec2& out, std::string& err) {
    float v[2];
    if (!ReadFloats(j, v, 2, err)) return false;
    out = {v[0], v[1]};
    return true;
}
bool ReadVec3(const Json& j, Vec3& out, std::string& err) {
    float v[3];
    // Two numbers are enough for a flat position; z becomes 0.
    if (j.is_array() && j.size() == 2) {
        if (!ReadFloats(j, v, 2, err)) return false;
        out = {v[0], v[1], 0};
        return true;
    }
    if (!ReadFloats(j, v, 3, err)) return false;
    out = {v[0], v[1], v[2]};
    return true;
}
bool ReadColor(const Json& j, Color& out, std::string& err) {
    if (j.is_string()) {
        if (Color::FromHex(j.get<std::string>().c_str(), out)) return true;
        err = "expected a colour \"#rrggbb\" or \"#rrggbbaa\"";
        return false;
    }
    // Alpha is preset to 1, so a three-number colour comes out opaque.
    float v[4] = {1, 1, 1, 1};
    if (j.is_array() && j.size() == 3) {
        if (!ReadFloats(j, v, 3, err)) return false;
    } else if (!ReadFloats(j, v, 4, err)) {
        err = "expected a colour \"#rrggbb\" or [r, g, b(, a)]";
        return false;
    }
    out = {v[0], v[1], v[2], v[3]};
    return true;
}
bool ReadRefId(const Json& j, std::string& id, std::string& err) {
    id.clear();
    if (j.is_null()) return true;
    // The key must be known to exist before j["ref"] is used, since indexing a const object by a
    // missing key is undefined. Extra keys are refused.
    if (j.is_object() && j.size() == 1 && j.contains("ref") && j["ref"].is_string()) {
        id = j["ref"].get<std::string>();
        return true;
    }
    err = "expected {\"ref\": \"<object id>\"} or null";
    return false;
}
bool IsArray(const Json& j) { return j.is_array(); }
// Size is also defined for values that are not arrays, so check IsArray first.
size_t ArraySize(const Json& j) { return j.size(); }
const Json& ArrayAt(const Json& j, size_t i) { return j[i]; }
bool IsString(const Json& j) { return j.is_string(); }
std::string AsString(const Json& j) { return j.get<std::string>(); }

// Returns the first match in component order. A null object gives null, so a reference set to
// "none" passes through.
Component* FindComponentOf(Object* o, bool (*matches)(Component*)) {
    if (!o) return nullptr;
    for (auto& c : o->components())
        if (matches(c.get())) return c.get();
    return nullptr;
}

}  // namespace engine::fieldio
