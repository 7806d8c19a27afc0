/*
 * Turns the "physics" section of the project settings into a PhysicsSettings2D that starts with
 * the built-in defaults. FromProject checks the section itself, then hands its parts to the Read
 * functions, which overwrite a value only after it has passed its checks. A bad entry goes through
 * Bad, which logs one line, and reading carries on with the next, so one mistake doesn't spoil the
 * rest.
 */
#include "PhysicsSettings2D.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/core/ProjectSettings.h"

namespace engine {
namespace {

using Json = nlohmann::json;

void Bad(const std::string& key, const std::string& why) {
    log::Warn("project settings [physics.", key, "]: ", why, "; default kept");
}

// Leaves out untouched on failure. The test is made on the double, before narrowing, and sizes
// above 1e6 are refused along with infinities.
bool ReadFinite(const Json& j, float& out) {
    if (!j.is_number()) return false;
    double v = j.get<double>();
    if (!std::isfinite(v) || std::fabs(v) > 1e6) return false;
    out = static_cast<float>(v);
    return true;
}

// A layer by name or number; "*" means every layer (-2). -1 when unknown.
int LayerOf(const Json& j, const ProjectSettings& project) {
    if (j.is_number_integer()) {
        int n = j.get<int>();
        return LayerMatrix2D::Valid(n) ? n : -1;
    }
    if (!j.is_string()) return -1;
    auto s = j.get<std::string>();
    if (s == "*") return -2;
    return s.empty() ? -1 : project.NameToLayer(s);
}

void ReadIgnorePair(const Json& pair, size_t i, const ProjectSettings& project, LayerMatrix2D& m) {
    std::string key = "collisionMatrix.ignore[" + std::to_string(i) + "]";
    if (!pair.is_array() || pair.size() != 2) return Bad(key, "expected [\"<layer>\", \"<layer>\"]");
    int a = LayerOf(pair[0], project), b = LayerOf(pair[1], project);
    if (a == -1 || b == -1) return Bad(key, "unknown layer " + pair.dump());
    // Goes through the 32 by 32 grid so that "*" needs no code of its own: for ["*", 3], a is -2
    // and b is 3, so Set runs for (0, 3) up to (31, 3).
    for (int x = 0; x < 32; ++x)
        for (int y = 0; y < 32; ++y)
            if ((a == -2 || a == x) && (b == -2 || b == y)) m.Set(x, y, false);
}

void ReadMatrix(const Json& j, const ProjectSettings& project, LayerMatrix2D& m) {
    if (!j.is_object() || !j.contains("ignore") || !j["ignore"].is_array())
        return Bad("collisionMatrix", "expected {\"ignore\": [[\"<layer>\", \"<layer>\"], ...]}");
    const Json& list = j["ignore"];
    for (size_t i = 0; i < list.size(); ++i) ReadIgnorePair(list[i], i, project, m);
}

bool ReadMaterial(const Json& j, const std::string& key, PhysicsMaterial2D& out) {
    if (!j.is_object()) {
        Bad(key, "expected {\"friction\": <number>, \"bounciness\": <number>}");
        return false;
    }
    // Filled apart from out, so a good friction beside a bad bounciness isn't half applied. A
    // field left out keeps the struct's own 0.4 or 0, not the values of defaultMaterial.
    PhysicsMaterial2D m;
    if (j.contains("friction") && (!ReadFinite(j["friction"], m.friction) || m.friction < 0)) {
        Bad(key + ".friction", "expected a number >= 0");
        return false;
    }
    if (j.contains("bounciness") && (!ReadFinite(j["bounciness"], m.bounciness) || m.bounciness < 0)) {
        Bad(key + ".bounciness", "expected a number >= 0");
        return false;
    }
    out = m;
    return true;
}

void ReadMaterials(const Json& j, PhysicsSettings2D& s) {
    if (!j.is_object()) return Bad("materials", "expected {\"<name>\": {...}}");
    for (auto& [name, val] : j.items()) {
        PhysicsMaterial2D m;
        // A rejected material gets no map entry, so PhysicsWorld2D::Material later warns about the
        // name and gives the default.
        if (ReadMaterial(val, "materials." + name, m)) s.materials[name] = m;
    }
}

void ReadIterations(const Json& sec, const char* key, int& out) {
    if (!sec.contains(key)) return;
    const Json& j = sec[key];
    if (!j.is_number_integer() || j.get<int>() < 1 || j.get<int>() > 100)
        return Bad(key, "expected a whole number 1..100");
    out = j.get<int>();
}

void ReadScalars(const Json& sec, PhysicsSettings2D& s) {
    if (sec.contains("gravity")) {
        const Json& g = sec["gravity"];
        // Read into a local first: x may already be written when y turns out bad, and s.gravity
        // must not take only half.
        Vec2 v;
        if (!g.is_array() || g.size() != 2 || !ReadFinite(g[0], v.x) || !ReadFinite(g[1], v.y))
            Bad("gravity", "expected [x, y] with finite numbers");
        else
            s.gravity = v;
    }
    if (sec.contains("queriesHitTriggers")) {
        if (!sec["queriesHitTriggers"].is_boolean()) Bad("queriesHitTriggers", "expected true or false");
        else s.queriesHitTriggers = sec["queriesHitTriggers"].get<bool>();
    }
    ReadIterations(sec, "velocityIterations", s.velocityIterations);
    ReadIterations(sec, "positionIterations", s.positionIterations);
}

}  // namespace

PhysicsSettings2D PhysicsSettings2D::FromProject(const ProjectSettings& project) {
    PhysicsSettings2D s;
    const Json& sec = project.Section("physics");
    // A null section counts as nothing to set, so it gives the defaults without a warning.
    if (sec.is_null()) return s;
    if (!sec.is_object()) {
        log::Warn("project settings [physics]: expected an object; defaults used");
        return s;
    }
    ReadScalars(sec, s);
    if (sec.contains("collisionMatrix")) ReadMatrix(sec["collisionMatrix"], project, s.matrix);
    if (sec.contains("defaultMaterial")) ReadMaterial(sec["defaultMaterial"], "defaultMaterial", s.defaultMaterial);
    if (sec.contains("materials")) ReadMaterials(sec["materials"], s);
    return s;
}

}  // namespace engine
