#pragma once
// Geometry gathered in output pixels and handed to the backend in as few
// calls as the blend changes allow. Buffers keep their capacity across frames.
#include <string_view>
#include <vector>

#include "RenderBackend.h"

namespace engine {

inline uint8_t ToByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
inline Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
inline DrawVertex MakeVertex(Vec2 p, Color c) {
    return {p.x, p.y, ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a), 0, 0};
}

class DrawBatch {
public:
    explicit DrawBatch(RenderBackend* backend = nullptr) : backend_(backend) {
        vertices.reserve(1 << 16);
        indices.reserve(1 << 17);
    }
    void SetBackend(RenderBackend* b) { backend_ = b; }
    // Labels matter only to a recording backend: then every run is its own call.
    void Begin(std::string_view label, BlendMode blend);
    int base() const { return static_cast<int>(vertices.size()); }
    void Quad(int a, int b, int c, int d) { indices.insert(indices.end(), {a, b, c, a, c, d}); }
    void Flush();
    void Clear() {
        vertices.clear();
        indices.clear();
    }
    bool empty() const { return indices.empty(); }

    std::vector<DrawVertex> vertices;
    std::vector<int> indices;

private:
    RenderBackend* backend_;
    BlendMode blend_ = BlendMode::Alpha;
};

}  // namespace engine
