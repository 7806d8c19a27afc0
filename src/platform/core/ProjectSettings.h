#pragma once
// The project settings file (assets/project.json): build list, tags, layers,
// clocks, and sections that other subsystems read (physics, input, ui).
#include <array>
#include <initializer_list>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class ProjectSettings {
public:
    ProjectSettings();  // defaults: build list empty, layer 0 "Default"
    bool LoadFile(const std::string& path, std::string& error);
    bool LoadText(const std::string& text, const std::string& file, std::string& error);

    std::vector<std::string> buildList;
    std::vector<std::string> tags;
    std::array<std::string, 32> layerNames;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 0.1f;
    int targetFrameRate = 60;

    int BuildIndexOf(std::string_view scene) const;  // -1 if absent
    int NameToLayer(std::string_view name) const;    // -1 if absent
    const std::string& LayerToName(int layer) const;
    uint32_t GetMask(std::initializer_list<std::string_view> names) const;
    bool HasTag(std::string_view tag) const;
    // A subsystem's own section ("physics", "input", "ui"); null json if absent.
    const nlohmann::json& Section(std::string_view name) const;

private:
    std::shared_ptr<const nlohmann::json> raw_;
};

}  // namespace engine
