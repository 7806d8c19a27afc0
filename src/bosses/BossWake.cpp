/*
 * Starts a fight once, from a trigger contact or a direct call of Wake; woken guards both ways in.
 */
#include "bosses/BossWake.h"

#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "platform/physics/Collider2D.h"
#include "presentation/MusicManager.h"

namespace vorlan {

namespace {
const auto reg = engine::RegisterType<BossWake>("BossWake")
                     .Field("wake", &BossWake::wake)
                     .Field("music", &BossWake::music)
                     .Op("Wake", &BossWake::Wake);
}  // namespace

void BossWake::OnTriggerEnter2D(engine::Collider2D& other) {
    if (other.gameObject().CompareTag("Player")) Wake();
}

void BossWake::Wake() {
    if (woken) return;
    // Set before anything is activated, so a call made while the objects wake returns at the
    // guard.
    woken = true;
    for (const engine::ObjectRef& r : wake)
        if (engine::Object* o = r.get()) o->SetActive(true);
    if (MusicManager* m = MusicManager::_instance; m && !music.empty()) m->LoadNewMusic(music, true);
}

}  // namespace vorlan
