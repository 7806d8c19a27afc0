/*
 * Gathers one run's figures into a JSON report and writes it to a file. AddFrame accumulates
 * timing per RunReport object, while the registered values sit in one table shared by the whole
 * process. Build combines both with what the world says at that moment, so Write reflects the
 * state when it is called.
 */
#include "RunReport.h"

#include <fstream>
#include <map>

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace engine {

namespace {
// Built on first use, so Register also works from another file's static initialiser, whatever
// order those run in.
std::map<std::string, std::function<nlohmann::json()>>& Values() {
    static std::map<std::string, std::function<nlohmann::json()>> v;
    return v;
}
}  // namespace

// A second registration under the same key replaces the first. A function that refers to an object
// must be unregistered before that object goes, since Build calls whatever is in the table.
void RunReport::Register(const std::string& key, std::function<nlohmann::json()> value) {
    Values()[key] = std::move(value);
}
void RunReport::Unregister(const std::string& key) { Values().erase(key); }

void RunReport::AddFrame(double ms) {
    ++frames_;
    totalMs_ += ms;
    if (ms > maxMs_) maxMs_ = ms;
}

// Bytes are folded in one by one, xor then multiply, so the order in which the world visits its
// objects affects the result.
uint64_t RunReport::StateHash(const World& world) {
    uint64_t h = 1469598103934665603ull;
    auto mix = [&](const void* data, size_t n) {
        auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
    };
    world.ForEachObject([&](Object& o) {
        mix(o.name().data(), o.name().size());
        bool active = o.activeInHierarchy();
        mix(&active, 1);
        Vec3 p = o.transform().position();
        Vec3 e = o.transform().eulerAngles();
        // Millimetre and centi-degree grids: equal runs match, float noise does not matter.
        long long q[6] = {std::llround(p.x * 1000), std::llround(p.y * 1000), std::llround(p.z * 1000),
                          std::llround(e.x * 100), std::llround(e.y * 100), std::llround(e.z * 100)};
        // The array holds six integers with no padding, so hashing its raw bytes is repeatable.
        // For example x = 1.23441 and x = 1.23443 both become 1234.
        mix(q, sizeof q);
    });
    return h;
}

namespace {
// Resident memory in KiB from the kernel's view of this process (0 where it has none).
long long StatusKb(const char* field) {
    // Callers pass the field with its colon, so a longer name cannot match. atoll skips the blanks
    // after it and stops before the unit.
    std::ifstream f("/proc/self/status");
    std::string line;
    size_t n = std::strlen(field);
    while (std::getline(f, line))
        if (line.compare(0, n, field) == 0) return std::atoll(line.c_str() + n);
    return 0;
}
}  // namespace

nlohmann::json RunReport::Build(const World& world) const {
    nlohmann::json j;
    j["scene"] = world.activeSceneName();
    j["frames"] = frames_;
    // With no frames the mean is 0 instead of a division by zero; frames of 20 and 30 ms give 25.
    j["meanFrameMs"] = frames_ ? totalMs_ / static_cast<double>(frames_) : 0.0;
    j["maxFrameMs"] = maxMs_;
    j["liveObjects"] = world.objectCount();
    j["stateHash"] = StateHash(world);
    j["time"] = world.time().time;
    j["timeScale"] = world.time().timeScale;
    nlohmann::json loads = nlohmann::json::array();
    for (const World::LoadTime& l : world.loadTimes()) loads.push_back({{"scene", l.scene}, {"ms", l.ms}});
    j["loads"] = std::move(loads);
    j["peakResidentKb"] = StatusKb("VmHWM:");
    j["finalResidentKb"] = StatusKb("VmRSS:");
    // Runs last, so a registered key equal to a built-in one, such as "frames", replaces that
    // value.
    for (auto& [k, fn] : Values()) j[k] = fn();
    return j;
}

bool RunReport::Write(const std::string& path, const World& world) const {
    // The file is opened before Build, so a path that cannot be opened runs none of the registered
    // functions.
    std::ofstream f(path, std::ios::trunc);
    if (!f) {
        log::Error("cannot write the report to ", path);
        return false;
    }
    f << Build(world).dump(2) << "\n";
    return static_cast<bool>(f);
}

}  // namespace engine
