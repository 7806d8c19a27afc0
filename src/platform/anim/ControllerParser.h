#pragma once
// Reads animator controllers from their JSON form (docs/animation.md).
// Problems are logged one line each, naming the file and place, and the bad
// part is skipped; the result is never null.
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/anim/AnimDataReport.h"
#include "platform/anim/AnimatorController.h"

namespace engine {

// Finds a clip by name; null when there is none.
using ClipResolver = std::function<ClipPtr(const std::string& name)>;

class ControllerParser {
public:
    static ControllerPtr FromText(const std::string& text, const std::string& file,
                                  const std::string& name, const ClipResolver& clips);
    static ControllerPtr FromJson(const nlohmann::json& j, const std::string& file,
                                  const std::string& name, const ClipResolver& clips);

private:
    ControllerParser(AnimatorController& c, const ClipResolver& clips)
        : c_(c), clips_(clips), report_(c.file) {}
    void Read(const nlohmann::json& j);
    void ReadParam(const nlohmann::json& j, const std::string& place);
    void ReadLayer(const nlohmann::json& j, const std::string& place);
    void ReadState(const nlohmann::json& j, const std::string& place, AnimLayerDef& layer);
    void ReadTransition(const nlohmann::json& j, const std::string& place, AnimLayerDef& layer);
    bool ReadTransitionTimes(const nlohmann::json& j, const std::string& place, AnimTransition& t);
    bool ReadCondition(const nlohmann::json& j, const std::string& place, AnimCondition& out);
    int ClipIndex(const std::string& clipName);
    void OrderAnyStateFirst(AnimLayerDef& layer);

    AnimatorController& c_;
    const ClipResolver& clips_;
    AnimDataReport report_;
    std::map<std::string, int> clipIndex_;
};

}  // namespace engine
