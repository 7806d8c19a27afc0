#pragma once
// Which sprites and fonts exist, so interface data naming a missing one
// falls back to something visible. The application may plug its own.
#include <string>
#include <string_view>

namespace engine {

class UiAssets {
public:
    virtual ~UiAssets() = default;
    virtual bool HasSprite(std::string_view name) const = 0;
    virtual bool HasFont(std::string_view name) const = 0;
};

// Sprites are vector-art files <root>/art/<name>.json; fonts are the
// bundled families.
class FileUiAssets : public UiAssets {
public:
    explicit FileUiAssets(std::string root) : root_(std::move(root)) {}
    bool HasSprite(std::string_view name) const override;
    bool HasFont(std::string_view name) const override;
    void SetRoot(const std::string& root) { root_ = root; }
    const std::string& root() const { return root_; }

private:
    std::string root_;
};

}  // namespace engine
