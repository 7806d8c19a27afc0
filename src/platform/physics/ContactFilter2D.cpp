/*
 * Answers Box2D's question whether two fixtures may collide by looking up their colliders, then
 * the layer matrix and the ignored pairs. Pairs are stored in one fixed pointer order and kept
 * sorted, so either argument order finds the same entry by binary search.
 */
#include "ContactFilter2D.h"

#include <box2d/b2_fixture.h>

#include <algorithm>

#include "Collider2D.h"

namespace engine {

bool ContactFilter2D::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    auto* ca = reinterpret_cast<const Collider2D*>(a->GetUserData().pointer);
    auto* cb = reinterpret_cast<const Collider2D*>(b->GetUserData().pointer);
    // Fixtures without a collider are not filtered.
    if (!ca || !cb) return true;
    return Collides(*ca, *cb);
}

bool ContactFilter2D::Collides(const Collider2D& a, const Collider2D& b) const {
    if (!matrix_->Collides(a.s_->layer, b.s_->layer)) return false;
    return ignored_.empty() || !IsIgnored(&a, &b);
}

void ContactFilter2D::SetIgnored(const Collider2D* a, const Collider2D* b, bool ignore) {
    Pair k = Key(a, b);
    auto it = std::lower_bound(ignored_.begin(), ignored_.end(), k);
    bool present = it != ignored_.end() && *it == k;
    // Inserting at the lower bound keeps the list sorted, and asking twice adds no duplicate.
    if (ignore && !present) ignored_.insert(it, k);
    if (!ignore && present) ignored_.erase(it);
}

bool ContactFilter2D::IsIgnored(const Collider2D* a, const Collider2D* b) const {
    return std::binary_search(ignored_.begin(), ignored_.end(), Key(a, b));
}

void ContactFilter2D::Forget(const Collider2D* c) {
    // Erasing keeps the remaining order, so binary search still works.
    std::erase_if(ignored_, [c](const Pair& p) { return p.first == c || p.second == c; });
}

}  // namespace engine
