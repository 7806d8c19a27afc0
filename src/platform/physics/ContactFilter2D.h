#pragma once
// Decides which fixture pairs may touch: the layer matrix, then the pairs of
// colliders that code asked to ignore.
#include <box2d/b2_world_callbacks.h>

#include <utility>
#include <vector>

#include "LayerMatrix2D.h"

namespace engine {

class Collider2D;

class ContactFilter2D : public b2ContactFilter {
public:
    explicit ContactFilter2D(const LayerMatrix2D& matrix) : matrix_(&matrix) {}
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
    bool Collides(const Collider2D& a, const Collider2D& b) const;

    void SetIgnored(const Collider2D* a, const Collider2D* b, bool ignore);
    bool IsIgnored(const Collider2D* a, const Collider2D* b) const;
    // Drops every pair that names c.
    void Forget(const Collider2D* c);

private:
    using Pair = std::pair<const Collider2D*, const Collider2D*>;
    static Pair Key(const Collider2D* a, const Collider2D* b) { return a < b ? Pair{a, b} : Pair{b, a}; }
    const LayerMatrix2D* matrix_;
    std::vector<Pair> ignored_;  // sorted
};

}  // namespace engine
