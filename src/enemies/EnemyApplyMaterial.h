#pragma once
// Gives an enemy the look of the planet it stands on: at creation, before its
// health captures the colours to flash from, every renderer below it gets the
// shared material named for the current scene.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace engine {
class ShapeRenderer;
}

namespace vorlan {

class EnemyApplyMaterial : public engine::Component {
public:
    // Shared material names (art files define them); empty leaves that planet's look alone.
    std::string caranMaterial, voexMaterial, lavaMaterial, spaceMaterial;
    // Rig parts set in data; there is no separate skinned kind to collect.
    std::vector<engine::Ref<engine::ShapeRenderer>> skinnedMeshRenderers;
    std::vector<engine::Ref<engine::ShapeRenderer>> meshRenderers;

    void Awake() override;
    // The material name for a scene, or empty.
    const std::string& MaterialFor(const std::string& scene) const;
};

// A marker with no behaviour, kept so scene data can name it.
class EnemyEffectPooler : public engine::Component {};

}  // namespace vorlan
