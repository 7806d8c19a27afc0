#pragma once
// The health of everything the player can damage. Hits lower `health`, flash
// the renderers red and tell the object's other components by "HurtAction";
// each enemy class decides what its death looks like. The lethal hit pays the
// credits once. `Pool` holds every enabled, living one for homing shots.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/core/WorldRef.h"

namespace engine {
class Image;
class ShapeRenderer;
}  // namespace engine

namespace vorlan {

class EnemyHealth : public engine::Component {
public:
    bool flashRed = true;
    bool multiple = false;
    int maxHealth = 20;
    int health = 0;
    bool canHurtFlash = false;
    float healthMult = 1;
    engine::Ref<engine::Image> healthBar;
    float flashTime = 0.06f;
    float flashMultiplier = 1;
    engine::Color oColor{0, 0, 0, 0};
    engine::Ref<engine::ShapeRenderer> rend;
    engine::Ref<engine::ShapeRenderer> skinnedMesh;
    bool ignoreSelf = false;
    std::vector<engine::Ref<engine::ShapeRenderer>> multipleRend;
    std::vector<engine::Color> oColors;
    int credits = 0;
    bool dead = false;

    // Live enemies in the order they joined; no duplicates.
    static engine::WorldList<EnemyHealth> Pool;
    static bool InPool(const EnemyHealth* e);
    // The member of Pool nearest to `pos` (squared 3-D distance; the first on a tie).
    static EnemyHealth* FindClosestEnemy(engine::Vec3 pos);

    ~EnemyHealth() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnBecameInvisible() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    void ApplyDamage(int damage);
    void ApplyKnockback(engine::Vec3 pos, int damage);
    void HurtFlash();
    void FlashRed();
    void ResetColor();

    // Health has fallen under a fifth of a big enemy's full health.
    bool LowHealthBlinking() const { return canHurtFlash && maxHealth * 0.2f > static_cast<float>(health); }

private:
    void Join();
    void Leave();
    void PayCredits();
};

}  // namespace vorlan
