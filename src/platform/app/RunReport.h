#pragma once
// The --report summary: frame figures plus values the game registers.
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

namespace engine {

class World;

class RunReport {
public:
    // A value computed when the report is written (e.g. the player's position).
    static void Register(const std::string& key, std::function<nlohmann::json()> value);
    static void Unregister(const std::string& key);

    void AddFrame(double milliseconds);
    nlohmann::json Build(const World& world) const;
    bool Write(const std::string& path, const World& world) const;
    // A hash of every object's name, activity and pose: equal runs give equal hashes.
    static uint64_t StateHash(const World& world);
    int64_t frames() const { return frames_; }

private:
    int64_t frames_ = 0;
    double totalMs_ = 0;
    double maxMs_ = 0;
};

}  // namespace engine
