/*
 * Turns a bomb's contact with the mech or the floor into a single explosion. OnCollisionEnter2D
 * tells the two apart by layer, and Explode places a pooled effect, disables the collider, moves
 * the bomb away and schedules TurnOff.
 */
#include "enemies/EBomb.h"

#include "common/GVars.h"
#include "enemies/EnemyPools.h"
#include "enemies/PlayerLink.h"
#include "enemies/WalkerLink.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Collision2D.h"

namespace vorlan {

namespace {
const auto reg =
    engine::RegisterType<EBomb>("EBomb").Field("damage", &EBomb::damage).Op("TurnOff", &EBomb::TurnOff);
}

void BomberShake(float amount) {
    // From 0.4, a step of 0.3 gives 0.7; another 0.3 then sets it back to 0.3.
    if (GVars::trauma < 0.5f) GVars::trauma += amount;
    else GVars::trauma = amount;
}

void EBomb::OnCollisionEnter2D(const engine::Collision2D& c) {
    if (!c.gameObject || spent_) return;
    const int layer = c.gameObject->layer();
    if (layer == engine::Layers::NameToLayer("Player") && !c.gameObject->CompareTag("PlayerSpace")) {
        // Set before the damage and whatever Explode returns, so a second contact cannot hurt the
        // mech again.
        spent_ = true;
        if (PlayerLink::mechApplyDamage) PlayerLink::mechApplyDamage(damage);
        if (!Explode(c.GetContact(0).point)) {
            // No effect free: the bomb still must not rest on the mech.
            transform().SetPosition({5000, 5000, 0});
            Invoke("TurnOff", kTurnOffDelay);
        }
        return;
    }
    if (layer != engine::Layers::NameToLayer("Floor")) return;
    WalkerLink::AddSpecial(0.1f);
    // Unlike a hit on the mech, a floor contact without a free effect leaves the bomb unspent and
    // in place, so a later contact can still set it off.
    spent_ = Explode(c.GetContact(0).point);
}

bool EBomb::Explode(engine::Vec2 at) {
    if (auto* a = GetComponent<engine::AudioSource>()) a->Play();
    engine::Object* boom = EnemyPools::Take("NormalExplosion");
    if (!boom) return false;
    boom->transform().SetPosition({at.x, at.y, 0});
    boom->SetActive(true);
    if (auto* box = GetComponent<engine::BoxCollider2D>()) box->SetEnabled(false);
    transform().SetPosition({5000, 5000, 0});
    Invoke("TurnOff", kTurnOffDelay);
    BomberShake(kTrauma);
    return true;
}

void EBomb::TurnOff() { gameObject().SetActive(false); }

}  // namespace vorlan
