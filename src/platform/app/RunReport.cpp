#include "RunReport.h"

#include <fstream>
#include <map>

#include "platform/core/Log.h"

namespace engine {

namespace {
std::map<std::string, std::function<nlohmann::json()>>& Values() {
    static std::map<std::string, std::function<nlohmann::json()>> v;
    return v;
}
}  // namespace

void RunReport::Register(const std::string& key, std::function<nlohmann::json()> value) {
    Values()[key] = std::move(value);
}
void RunReport::Unregister(const std::string& key) { Values().erase(key); }

void RunReport::AddFrame(double ms) {
    ++frames_;
    totalMs_ += ms;
    if (ms > maxMs_) maxMs_ = ms;
}

nlohmann::json RunReport::Build(const std::string& scene, size_t liveObjects) const {
    nlohmann::json j;
    j["scene"] = scene;
    j["frames"] = frames_;
    j["meanFrameMs"] = frames_ ? totalMs_ / static_cast<double>(frames_) : 0.0;
    j["maxFrameMs"] = maxMs_;
    j["liveObjects"] = liveObjects;
    for (auto& [k, fn] : Values()) j[k] = fn();
    return j;
}

bool RunReport::Write(const std::string& path, const std::string& scene, size_t liveObjects) const {
    std::ofstream f(path, std::ios::trunc);
    if (!f) {
        log::Error("cannot write the report to ", path);
        return false;
    }
    f << Build(scene, liveObjects).dump(2) << "\n";
    return static_cast<bool>(f);
}

}  // namespace engine
