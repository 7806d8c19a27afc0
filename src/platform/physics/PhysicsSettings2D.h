#pragma once
// The "physics" section of the project settings, read once into plain values.
// Bad entries are reported (one line each, naming the key) and left at defaults.
#include <map>
#include <string>

#include "LayerMatrix2D.h"
#include "PhysicsMaterial2D.h"
#include "platform/core/Math.h"

namespace engine {

class ProjectSettings;

struct PhysicsSettings2D {
    Vec2 gravity{0, -9.81f};
    bool queriesHitTriggers = true;
    int velocityIterations = 8;
    int positionIterations = 3;
    LayerMatrix2D matrix;
    PhysicsMaterial2D defaultMaterial;
    std::map<std::string, PhysicsMaterial2D, std::less<>> materials;

    static PhysicsSettings2D FromProject(const ProjectSettings& project);
};

}  // namespace engine
