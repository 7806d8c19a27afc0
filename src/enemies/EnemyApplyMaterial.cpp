/*
 * Swaps the material on an enemy's renderers for the one that belongs to the active scene. All the
 * work happens once, in Awake: collect the renderers, look up the name with MaterialFor, load the
 * art, then assign.
 */
#include "enemies/EnemyApplyMaterial.h"

#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/render/Material.h"
#include "platform/render/ShapeRenderer.h"

namespace vorlan {

namespace {
const auto reg = engine::RegisterType<EnemyApplyMaterial>("EnemyApplyMaterial")
                     .Field("caranMaterial", &EnemyApplyMaterial::caranMaterial)
                     .Field("voexMaterial", &EnemyApplyMaterial::voexMaterial)
                     .Field("lavaMaterial", &EnemyApplyMaterial::lavaMaterial)
                     .Field("spaceMaterial", &EnemyApplyMaterial::spaceMaterial)
                     .Field("skinnedMeshRenderers", &EnemyApplyMaterial::skinnedMeshRenderers)
                     .Field("meshRenderers", &EnemyApplyMaterial::meshRenderers);
const auto regEffect = engine::RegisterType<EnemyEffectPooler>("EnemyEffectPooler");
}  // namespace

// Matches the scene name exactly. It returns a reference, so the empty result is a static that
// outlives the call.
const std::string& EnemyApplyMaterial::MaterialFor(const std::string& scene) const {
    static const std::string none;
    if (scene == "Caran") return caranMaterial;
    if (scene == "Voex") return voexMaterial;
    if (scene == "LavaLevel") return lavaMaterial;
    if (scene == "Space Scene") return spaceMaterial;
    return none;
}

void EnemyApplyMaterial::Awake() {
    std::vector<engine::ShapeRenderer*> found;
    gameObject().GetComponentsInChildren(found, true);
    // Renderers found below the object, inactive ones included, replace the list from data; if
    // there are none, the data's list stays in use.
    if (!found.empty()) {
        meshRenderers.clear();
        for (auto* r : found) meshRenderers.emplace_back(r);
    }
    const std::string& name = MaterialFor(world().activeSceneName());
    // A scene without a material of its own leaves the renderers as they are.
    if (name.empty()) return;
    // The planet looks are defined beside the rig's art, which loads on first
    // use: load it now, or the name would make an empty material.
    for (auto& r : skinnedMeshRenderers)
        if (auto* p = r.get()) p->artPart();
    for (auto& r : meshRenderers)
        if (auto* p = r.get()) p->artPart();
    // One material serves all parts; EnemyHealth tints per-renderer copies, so a flash does not
    // spread through it.
    auto material = engine::Material::Shared(name);
    for (auto& r : skinnedMeshRenderers)
        if (auto* p = r.get()) p->SetSharedMaterial(material);
    for (auto& r : meshRenderers)
        if (auto* p = r.get()) p->SetSharedMaterial(material);
}

}  // namespace vorlan
