#pragma once
// Surface values shared by name between colliders (settings "physics.materials").
namespace engine {

struct PhysicsMaterial2D {
    float friction = 0.4f;
    float bounciness = 0.0f;
};

}  // namespace engine
