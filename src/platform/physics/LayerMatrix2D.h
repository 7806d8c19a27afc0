#pragma once
// Which layers collide with which: 32 symmetric masks, all set by default.
#include <array>
#include <cstddef>
#include <cstdint>

namespace engine {

class LayerMatrix2D {
public:
    LayerMatrix2D() { masks_.fill(0xffffffffu); }
    bool Collides(int a, int b) const {
        if (!Valid(a) || !Valid(b)) return false;
        return (masks_[static_cast<size_t>(a)] >> b) & 1u;
    }
    void Set(int a, int b, bool collide);
    uint32_t Mask(int layer) const { return Valid(layer) ? masks_[static_cast<size_t>(layer)] : 0; }
    static bool Valid(int layer) { return layer >= 0 && layer < 32; }

private:
    std::array<uint32_t, 32> masks_;
};

}  // namespace engine
