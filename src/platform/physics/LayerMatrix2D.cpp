/*
 * Switches collision between two layers by changing each one's bit in the other's mask, which
 * keeps the matrix symmetric.
 */
#include "LayerMatrix2D.h"

namespace engine {

void LayerMatrix2D::Set(int a, int b, bool collide) {
    if (!Valid(a) || !Valid(b)) return;
    auto ua = static_cast<size_t>(a), ub = static_cast<size_t>(b);
    if (collide) {
        masks_[ua] |= 1u << b;
        masks_[ub] |= 1u << a;
    } else {
        masks_[ua] &= ~(1u << b);
        masks_[ub] &= ~(1u << a);
    }
}

}  // namespace engine
