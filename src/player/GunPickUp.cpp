/*
 * Gives the touching mech a gun or ammunition, chosen by the mech's size. Start finds the mech and
 * dresses the crate to match; the first valid touch then does the rest in one pass, writing
 * straight into the mech's slots and bullet counts, hiding the pickup and making the burst. The
 * pickup object itself lives on, unseen, until the delayed Die removes it together with the
 * effect.
 */
#include "player/GunPickUp.h"

#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/ShapeRenderer.h"
#include "player/GunTable.h"
#include "player/VorlanControl.h"

namespace vorlan {

namespace {
const auto reg = engine::RegisterType<GunPickUp>("GunPickUp")
                     .Field("mySprite", &GunPickUp::mySprite)
                     .Field("bulletSprite", &GunPickUp::bulletSprite)
                     .Field("bGunType", &GunPickUp::bGunType)
                     .Field("fGunType", &GunPickUp::fGunType)
                     .Field("pGunType", &GunPickUp::pGunType)
                     .Field("gunImages", &GunPickUp::gunImages)
                     .Field("PS", &GunPickUp::PS)
                     .Op("Die", &GunPickUp::Die);

// Slot fields of one mech size, so the Large and Small rules share one body.
struct Slots {
    // References to the mech's own fields, so an assignment through a Slots changes the mech
    // itself; plain copies would lose the new gun.
    GunType& first;
    GunType& second;
    GunType& current;
};
}  // namespace

// Anything but a Large mech, even no mech at all, yields pGunType; Dress returns before asking
// when there is no mech or a Normal one.
GunType GunPickUp::ShownKind() const {
    return player && player->myVorlanSize == VorlanSize::Large ? bGunType : pGunType;
}

void GunPickUp::Dress() {
    if (!player || player->myVorlanSize == VorlanSize::Normal) return;  // keeps its own look
    const GunType kind = ShownKind();
    // Rules out kinds that have no place in the lists before the index is used. A list too short
    // for the kind just leaves that part's look as it was.
    if (!guns::Valid(kind)) return;
    const size_t i = static_cast<size_t>(guns::Index(kind));
    if (engine::ShapeRenderer* crate = mySprite.get())
        if (i < player->gunColors.size()) crate->color = player->gunColors[i];
    if (engine::ShapeRenderer* icon = bulletSprite.get())
        if (i < gunImages.size() && !gunImages[i].empty()) icon->SetArt(icon->art, gunImages[i]);
}

void GunPickUp::Start() {
    player = VorlanControl::_instance;
    // An icon assigned in data wins over the first child. This has to come before Dress, which
    // paints whatever bulletSprite holds.
    if (!bulletSprite && transform().childCount() > 0)
        bulletSprite = transform().GetChild(0)->gameObject().GetComponent<engine::ShapeRenderer>();
    Dress();
}

void GunPickUp::OnTriggerEnter2D(engine::Collider2D& other) {
    if (taken_ || !other.gameObject().CompareTag("Player")) return;
    if (!player) player = VorlanControl::_instance;  // a mech that came after the pickup
    VorlanControl* m = player.get();
    if (!m) return;
    // Set only once a mech is known, so a touch that finds none leaves the pickup free to be taken
    // later.
    taken_ = true;

    const bool large = m->myVorlanSize == VorlanSize::Large;
    // A Normal mech skips the slots and ammunition but still uses the pickup up, since everything
    // after this block runs for it too.
    if (m->myVorlanSize != VorlanSize::Normal) {
        const GunType k = large ? bGunType : pGunType;
        Slots s = large ? Slots{m->bType, m->bType2, m->bCurrentGun} : Slots{m->pType, m->pType2, m->pCurrentGun};
        if (guns::Valid(k)) {
            const size_t ki = static_cast<size_t>(guns::Index(k));
            // Filled before the slots are looked at, so the kind is full whether it is newly taken
            // or already carried.
            m->bullets[ki] = m->maxBullets[ki];
            // switchedGun means the second slot is in hand. With MachineGun first, Cannon second
            // and switchedGun false, a Cannon pickup matches the inactive slot and only refills,
            // while a Laser overwrites the first slot and becomes the current gun.
            const GunType inactive = m->switchedGun ? s.first : s.second;
            if (k == inactive) {
                m->Invoke("CurvedTextOverride", kOverrideDelay);  // the gun name reads "Ammo +"
            } else {
                (m->switchedGun ? s.second : s.first) = k;
                s.current = k;
            }
            if (!large && guns::Valid(s.current))
                m->bullets[static_cast<size_t>(guns::Index(s.current))] = m->maxBullets[ki];
        }
    }

    m->DrawGun();
    if (auto* box = GetComponent<engine::BoxCollider2D>()) box->SetEnabled(false);
    // The resting shape goes too: the mech must not bump into an empty pickup.
    std::vector<engine::Collider2D*> shapes;
    gameObject().GetComponentsInChildren(shapes);
    for (engine::Collider2D* c : shapes) c->SetEnabled(false);
    if (engine::ShapeRenderer* r = mySprite.get()) r->SetEnabled(false);
    if (engine::ShapeRenderer* r = bulletSprite.get()) r->SetEnabled(false);
    std::vector<engine::Renderer*> glows;  // its lights would glow on over an empty spot
    gameObject().GetComponentsInChildren(glows);
    for (engine::Renderer* r : glows) r->SetEnabled(false);

    if (PS) {
        engine::Transform& mech = m->transform();
        // Made under the mech, so the pose is local: at the mech's own position.
        if (engine::Object* fx = world().Instantiate(PS, engine::Vec3{}, engine::Quat::Identity(), &mech)) {
            // Remembered for Die, because the effect hangs under the mech and would not go with
            // the pickup.
            ps = fx;
            const GunType kind = large ? bGunType : pGunType;
            const size_t ci = static_cast<size_t>(guns::Index(kind));
            const bool tinted = guns::Valid(kind) && ci < m->gunColors.size();
            // The burst's sparks carry the colour too; the first system is the one particle.
            std::vector<engine::ParticleSystem*> systems;
            fx->GetComponentsInChildren(systems);
            for (engine::ParticleSystem* p : systems)
                if (tinted) p->SetStartColor(m->gunColors[ci]);
            if (!systems.empty()) systems.front()->Emit(1);
        }
    }
    if (auto* a = GetComponent<engine::AudioSource>()) a->Play();
    // The object has to stay until then: its audio source is playing and this timer runs on it.
    Invoke("Die", kDieDelay);
}

void GunPickUp::Die() {
    if (engine::Object* fx = ps.get()) world().Destroy(fx);
    world().Destroy(&gameObject());
}

}  // namespace vorlan
