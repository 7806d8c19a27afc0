/*
 * Answers whether a sprite file or font family is available.
 */
#include "UiAssets.h"

#include <filesystem>

namespace engine {

bool FileUiAssets::HasSprite(std::string_view name) const {
    if (name.empty() || root_.empty()) return false;
    // With an error code, a failed lookup reads as missing instead of throwing.
    std::error_code ec;
    return std::filesystem::exists(root_ + "/art/" + std::string(name) + ".json", ec);
}

bool FileUiAssets::HasFont(std::string_view name) const {
    return name.empty() || name == "DejaVu Sans" || name == "DejaVu Sans Bold" ||
           name == "DejaVu Sans Mono";
}

}  // namespace engine
