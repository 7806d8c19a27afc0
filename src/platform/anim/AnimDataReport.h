#pragma once
// Reports problems in an animation data file: one log line per problem,
// naming the file and the place, so a damaged file is skipped, not fatal.
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine {

class AnimDataReport {
public:
    explicit AnimDataReport(std::string file) : file_(std::move(file)) {}
    const std::string& file() const { return file_; }
    void Problem(std::string_view place, std::string_view what);
    int problems() const { return problems_; }

    // Readers that report a wrong type and leave `out` unchanged.
    bool Number(const nlohmann::json& j, std::string_view place, float& out);
    bool Bool(const nlohmann::json& j, std::string_view place, bool& out);
    bool String(const nlohmann::json& j, std::string_view place, std::string& out);
    // Reports every key of `obj` that is not in `known`.
    void UnknownKeys(const nlohmann::json& obj, std::string_view place,
                     std::initializer_list<std::string_view> known);

private:
    std::string file_;
    int problems_ = 0;
};

}  // namespace engine
