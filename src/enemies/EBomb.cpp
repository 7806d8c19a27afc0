#include "enemies/EBomb.h"

#include "common/GVars.h"
#include "enemies/EnemyPools.h"
#include "enemies/WalkerLink.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Collision2D.h"

namespace vorlan {

namespace {
const auto reg = engine::RegisterType<EBomb>("EBomb").Op("TurnOff", &EBomb::TurnOff);
}

void BomberShake(float amount) {
    if (GVars::trauma < 0.5f) GVars::trauma += amount;
    else GVars::trauma = amount;
}

void EBomb::OnCollisionEnter2D(const engine::Collision2D& c) {
    if (!c.gameObject || c.gameObject->layer() != engine::Layers::NameToLayer("Floor")) return;
    if (auto* a = GetComponent<engine::AudioSource>()) a->Play();
    engine::Object* boom = EnemyPools::Take("NormalExplosion");
    WalkerLink::AddSpecial(0.1f);
    if (!boom) return;
    const engine::Vec2 p = c.GetContact(0).point;
    boom->transform().SetPosition({p.x, p.y, 0});
    boom->SetActive(true);
    if (auto* box = GetComponent<engine::BoxCollider2D>()) box->SetEnabled(false);
    transform().SetPosition({5000, 5000, 0});
    Invoke("TurnOff", kTurnOffDelay);
    BomberShake(kTrauma);
}

void EBomb::TurnOff() { gameObject().SetActive(false); }

}  // namespace vorlan
