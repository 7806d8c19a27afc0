/*
 * Stores named properties in small lists searched in order, and keeps a table of materials shared
 * by name. Each setter overwrites a property or appends it, and bumps the version.
 */
#include "Material.h"

#include <map>

namespace engine {

namespace {
// The pointer is into the vector, so it is valid only until a property is added. The cast gives
// both returns the same type, const or not.
template <class V>
auto* FindIn(V& props, std::string_view name) {
    for (auto& p : props)
        if (p.name == name) return &p;
    return static_cast<decltype(&props[0])>(nullptr);
}

std::map<std::string, std::shared_ptr<Material>, std::less<>>& SharedTable() {
    // Built on first use, so static initialisers elsewhere may call in. std::less<> allows lookup
    // by string_view without making a string.
    static std::map<std::string, std::shared_ptr<Material>, std::less<>> table;
    return table;
}
}  // namespace

const Material::Prop<Color>* Material::FindColor(std::string_view prop) const {
    return FindIn(colors_, prop);
}

Color Material::GetColor(std::string_view prop, Color fallback) const {
    const auto* p = FindColor(prop);
    return p ? p->value : fallback;
}

void Material::SetColor(std::string_view prop, Color c) {
    // Counts writes, not changes: setting an equal value bumps it too.
    ++version_;
    if (auto* p = FindIn(colors_, prop)) p->value = c;
    else colors_.push_back({std::string(prop), c});
}

bool Material::HasFloat(std::string_view prop) const {
    return FindIn(floats_, prop) != nullptr;
}

float Material::GetFloat(std::string_view prop, float fallback) const {
    const auto* p = FindIn(floats_, prop);
    return p ? p->value : fallback;
}

void Material::SetFloat(std::string_view prop, float v) {
    ++version_;
    if (auto* p = FindIn(floats_, prop)) p->value = v;
    else floats_.push_back({std::string(prop), v});
}

Vec2 Material::GetTextureOffset(std::string_view prop) const {
    const auto* p = FindIn(offsets_, prop);
    return p ? p->value : Vec2{};
}

void Material::SetTextureOffset(std::string_view prop, Vec2 offset) {
    ++version_;
    if (auto* p = FindIn(offsets_, prop)) p->value = offset;
    else offsets_.push_back({std::string(prop), offset});
}

// Creates the material on a miss. Callers with the same name hold the same object, so a write
// through one shows in all.
std::shared_ptr<Material> Material::Shared(std::string_view name) {
    auto& t = SharedTable();
    auto it = t.find(name);
    if (it != t.end()) return it->second;
    auto m = std::make_shared<Material>(std::string(name));
    t.emplace(std::string(name), m);
    return m;
}

std::shared_ptr<Material> Material::FindShared(std::string_view name) {
    auto& t = SharedTable();
    auto it = t.find(name);
    return it == t.end() ? nullptr : it->second;
}

// Materials still held elsewhere stay alive, but a later Shared call with that name makes a new
// one.
void Material::ClearShared() { SharedTable().clear(); }

}  // namespace engine
