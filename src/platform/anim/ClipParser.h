#pragma once
// Reads clips from their JSON form (docs/animation.md). Problems are logged
// one line each, naming the file and place; the bad part is skipped and the
// rest of the clip still plays. The result is never null.
#include <nlohmann/json.hpp>
#include <string>

#include "platform/anim/AnimDataReport.h"
#include "platform/anim/AnimationClip.h"

namespace engine {

class ClipParser {
public:
    static ClipPtr FromText(const std::string& text, const std::string& file, const std::string& name);
    static ClipPtr FromJson(const nlohmann::json& j, const std::string& file, const std::string& name);

private:
    explicit ClipParser(AnimationClip& clip) : clip_(clip), report_(clip.file) {}
    void Read(const nlohmann::json& j);
    void ReadTrack(const nlohmann::json& j, const std::string& place);
    bool ReadKey(const nlohmann::json& j, const std::string& place, ClipTrack& track, bool first);
    bool ReadValue(const nlohmann::json& j, const std::string& place, AnimProperty prop,
                   CurveValue& out, int& count);
    void ReadEvent(const nlohmann::json& j, const std::string& place);
    void FinishLength(bool given);

    AnimationClip& clip_;
    AnimDataReport report_;
};

}  // namespace engine
