#pragma once
// Named colour, float and texture-offset properties that renderers read when
// they draw ("_Color", "_EmissionColor", "_BaseColor1", "_MainTex", or any
// name data sets). Renderers share one by default and copy it on the first
// write through Renderer::material(), so one enemy's flash tints only itself.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace engine {

class Material {
public:
    explicit Material(std::string name = "Default") : name_(std::move(name)) {}
    const std::string& name() const { return name_; }

    bool HasColor(std::string_view prop) const { return FindColor(prop) != nullptr; }
    // `fallback` when the property is absent.
    Color GetColor(std::string_view prop, Color fallback = Color::White()) const;
    void SetColor(std::string_view prop, Color c);
    Color color() const { return GetColor("_Color"); }
    void SetColor(Color c) { SetColor("_Color", c); }

    bool HasFloat(std::string_view prop) const;
    float GetFloat(std::string_view prop, float fallback = 0) const;
    void SetFloat(std::string_view prop, float v);

    Vec2 GetTextureOffset(std::string_view prop = "_MainTex") const;
    void SetTextureOffset(std::string_view prop, Vec2 offset);
    Vec2 mainTextureOffset() const { return GetTextureOffset("_MainTex"); }
    void SetMainTextureOffset(Vec2 o) { SetTextureOffset("_MainTex", o); }

    // Bumped by every write (renderers re-read colours only when it moves).
    uint32_t version() const { return version_; }

    // Shared materials by name (art files define them; code may add more).
    static std::shared_ptr<Material> Shared(std::string_view name);
    static std::shared_ptr<Material> FindShared(std::string_view name);
    static void ClearShared();

private:
    template <class T>
    struct Prop {
        std::string name;
        T value;
    };
    const Prop<Color>* FindColor(std::string_view prop) const;
    std::string name_;
    std::vector<Prop<Color>> colors_;
    std::vector<Prop<float>> floats_;
    std::vector<Prop<Vec2>> offsets_;
    uint32_t version_ = 0;
};

}  // namespace engine
