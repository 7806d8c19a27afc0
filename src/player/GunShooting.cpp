#include "player/GunShooting.h"

#include <algorithm>

#include "common/BulletPooler.h"
#include "common/GVars.h"
#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/LineRenderer.h"
#include "player/BulletLaser.h"
#include "player/Bullet.h"
#include "player/GunTable.h"
#include "player/NormalState.h"
#include "player/VorlanControl.h"
#include "player/VorlanSoundFX.h"

namespace vorlan::guns {

namespace {

using engine::Vec2;
using engine::Vec3;

void SetActive(const engine::ObjectRef& o, bool on) {
    if (engine::Object* obj = o.get()) obj->SetActive(on);
}

void HideBeamLine(NormalState& s) {
    if (engine::LineRenderer* line = s.lr.get()) line->SetEnabled(false);
}

void PlaySound(NormalState& s, ShotSound sound) {
    VorlanSoundFX* fx = s.tsfx.get();
    if (!fx) return;
    if (sound == ShotSound::Pistol) fx->FirePistol();
    else if (sound == ShotSound::MachineGun) fx->FireMachineGun();
}

void RaiseTrauma(float least) { GVars::trauma = std::max(GVars::trauma, least); }

int DamageOf(const VorlanControl& c, GunType t) {
    return BulletDamage(t, c.Record(t), c.saveData, c.myVorlanSize, c.behemothDamageMult);
}

// Guns with a count fire only while it lasts; the display refresh switches a
// dry gun to the pistol before this step, so this only guards odd frames
// (a paused frame, a count set to 0 by hand).
bool HasAmmo(const VorlanControl& c, GunType t) {
    return t == GunType::Pistol || (Valid(t) && c.bullets[Index(t)] >= 1);
}

void Spend(VorlanControl& c, GunType t) {
    int& n = c.bullets[Index(t)];
    n = SaturatingAdd(n, -1);
}

// One bullet, its ammunition, sound, shake and flash: the pistol and the
// rapid guns. A shot the pool cannot serve costs nothing and makes no
// sound, but the flash is still tried.
void SingleShot(NormalState& s, VorlanControl& c, GunType t, bool forceHoming) {
    const Gun& record = c.Record(t);
    const ShotKind kind = ShotOf(t);
    if (PrepareBullet(s, kind.bullet, record, DamageOf(c, t), s.angle, record.homing || forceHoming, record.bomb)) {
        if (t != GunType::Pistol) Spend(c, t);
        PlaySound(s, kind.sound);
        if (t == GunType::Pistol) GVars::trauma += kPistolTrauma;
        else RaiseTrauma(kRapidTrauma);
    }
    MuzzleFlash(s, kind.muzzle);
}

// Three bullets a step apart for one unit of ammunition. The volley costs
// its unit and plays even when the pool serves none of them.
void SpreadVolley(NormalState& s, VorlanControl& c) {
    const Gun& record = c.spread;
    const ShotKind kind = ShotOf(GunType::Spread);
    const int damage = DamageOf(c, GunType::Spread);
    bool any = false;
    for (float step : {-kSpreadStep, 0.0f, kSpreadStep})
        any |= PrepareBullet(s, kind.bullet, record, damage, s.angle + step, record.homing, record.bomb) != nullptr;
    Spend(c, GunType::Spread);
    PlaySound(s, kind.sound);
    if (any) RaiseTrauma(kRapidTrauma);
    MuzzleFlash(s, kind.muzzle);
}

// Every release fires one bomb, with no charge time and no fire-rate wait.
// A shot the pool cannot serve is skipped whole; the glow goes out anyway,
// as nothing else would put it out.
void CannonRelease(NormalState& s, VorlanControl& c) {
    SetActive(c.gunEndCircle, false);
    if (!HasAmmo(c, GunType::Cannon)) return;
    const ShotKind kind = ShotOf(GunType::Cannon);
    if (!PrepareBullet(s, kind.bullet, c.cannon, DamageOf(c, GunType::Cannon), s.angle, c.cannon.homing, true))
        return;
    PlaySound(s, kind.sound);
    Spend(c, GunType::Cannon);
    GVars::trauma += kCannonTrauma;
    MuzzleFlash(s, kind.muzzle);
}

// The beam, each frame it is held with ammunition: a line from the muzzle
// to the first floor ahead (or its full reach), and the damage object laid
// along it. The end point is found against the floor alone: the beam passes
// through enemies, so one standing in front of a wall must not carry the
// beam through that wall.
void LaserBeam(NormalState& s, VorlanControl& c) {
    engine::Object* muzzle = s.gunEnd.get();
    if (!muzzle) return;
    engine::LineRenderer* line = s.lr.get();
    const Vec3 from = muzzle->transform().position();
    const Vec3 dir = muzzle->transform().right();
    Vec3 to = line && line->positionCount() > 2 ? line->GetPosition(2) : from + dir * kLaserReach;
    const engine::RaycastHit2D hit = engine::Physics2D::Raycast({from.x, from.y}, {dir.x, dir.y}, kLaserReach, c.floorMask);
    if (!hit) to = from + dir * kLaserReach;
    else if (hit.collider->gameObject().layer() == engine::Layers::NameToLayer("Floor"))
        to = {hit.point.x, hit.point.y, from.z};
    // A hit on another floor-mask layer leaves the end where it was.
    const Vec3 mid = (from + to) * 0.5f;
    if (line) {
        line->SetEnabled(true);
        if (line->positionCount() < 3) line->SetPositionCount(3);
        line->SetPosition(0, from);
        line->SetPosition(1, mid);
        line->SetPosition(2, to);
    }
    // Never quite zero: a box of no length is no shape.
    const float length = std::max(kLaserMinLength, Vec3::Distance(from, to)) * c.transform().right().x;
    // The hurting part reaches back along the beam to the mech's body, so an
    // enemy pressed against the mech, short of the muzzle, burns too.
    const Vec3 body = c.transform().position();
    const float back = std::max(0.0f, Vec3::Dot(from - body, dir));
    const Vec3 start = from - dir * back;
    const float reach = std::max(kLaserMinLength, Vec3::Distance(start, to)) * c.transform().right().x;
    if (engine::Object* beam = c.behemothLaser.get()) {
        beam->SetActive(true);
        beam->transform().SetPositionAndRotation((start + to) * 0.5f, muzzle->transform().rotation());
        beam->transform().SetLocalScale({reach, kLaserWidth, kLaserDepth});
        if (auto* damage = beam->GetComponent<BulletLaser>()) damage->damage = DamageOf(c, GunType::Laser);
        // A still beam would fall asleep and stop noticing who walks into it.
        if (auto* body = beam->GetComponent<engine::Rigidbody2D>()) body->WakeUp();
    }
    SetActive(c.behemothLaserGraphic, true);
    if (engine::Object* g = c.laserLengthTransform.get())
        g->transform().SetLocalScale({length / kLaserArtLength, 3, 3});
    s.fireRate = c.laser.rate;
    RaiseTrauma(kRapidTrauma);
}

void ShootLarge(NormalState& s, VorlanControl& c) {
    const GunType gun = c.bCurrentGun;
    if (gun != GunType::Laser) {
        HideBeamLine(s);
        SetActive(c.behemothLaser, false);
    }
    if (s.shoot) {
        c.shootTimer = 1;
        c.shootTimerOffset = 1;
        switch (gun) {
            case GunType::Cannon: {
                engine::Object* glow = c.gunEndCircle.get();
                if (!glow || !glow->activeSelf()) {
                    SetActive(c.behemothLaser, false);
                    SetActive(c.gunEndCircle, true);
                    SetActive(c.laserCharge, true);
                }
                break;
            }
            case GunType::Laser:
                if (c.bullets[Index(GunType::Laser)] < 1) {
                    HideBeamLine(s);
                    SetActive(c.behemothLaser, false);
                    SetActive(c.behemothLaserGraphic, false);
                } else {
                    LaserBeam(s, c);
                }
                break;
            case GunType::Pistol:
            case GunType::MachineGun: SetActive(c.behemothLaser, false); break;
            default: break;
        }
    } else {
        HideBeamLine(s);
        SetActive(c.behemothLaser, false);
        SetActive(c.behemothLaserGraphic, false);
        SetActive(c.laserCharge, false);
    }
    if (s.fireRate <= 0 && s.shoot && (gun == GunType::Pistol || gun == GunType::MachineGun) && HasAmmo(c, gun))
        SingleShot(s, c, gun, false);
    if (s.shootUp && gun == GunType::Cannon) CannonRelease(s, c);
}

void ShootSmall(NormalState& s, VorlanControl& c) {
    if (s.fireRate > 0 || !s.shoot) return;
    c.shootTimer = 1;
    c.shootTimerOffset = 1;
    const GunType gun = c.pCurrentGun;
    if (!HasAmmo(c, gun)) return;
    switch (gun) {
        case GunType::Pistol:
        case GunType::SMG: SingleShot(s, c, gun, false); break;
        case GunType::Homing: SingleShot(s, c, gun, true); break;
        case GunType::Spread: SpreadVolley(s, c); break;
        default: break;  // not a Phoenix gun: no shot
    }
}

// The muzzle sits well in front of the mech's body: an enemy pressed against
// the mech stands between the two, and a shot leaving the muzzle would fly on
// past it. Whatever a shot would hit on the way from the body to the muzzle,
// it starts there, so it hits at once.
engine::Vec3 FirstHitUpToMuzzle(const NormalState& s, const engine::Object& shot, const engine::Object& muzzle) {
    const Vec3 to = muzzle.transform().position();
    if (!s.character) return to;
    const Vec3 body = s.character->transform().position();
    const Vec2 from{body.x, body.y};
    const Vec2 span = Vec2{to.x, to.y} - from;
    const float length = span.Length();
    if (length < 1e-4f) return to;
    const uint32_t mask = Bullet::HitMask(shot.layer());
    const engine::RaycastHit2D hit = engine::Physics2D::Raycast(from, span * (1 / length), length, mask);
    if (!hit) return to;
    return {hit.point.x, hit.point.y, to.z};
}

}  // namespace

Bullet* PrepareBullet(NormalState& s, std::string_view tag, const Gun& record, int damage, float angle,
                      bool homing, bool bomb) {
    if (tag.empty()) return nullptr;
    engine::Object* o = BulletPooler::Take(tag);
    if (!o) return nullptr;
    auto* b = o->GetComponent<Bullet>();
    if (!b) return nullptr;  // a template without its bullet is not fired
    if (engine::Object* muzzle = s.gunEnd.get()) o->transform().SetPosition(FirstHitUpToMuzzle(s, *o, *muzzle));
    b->damage = damage;
    b->spray = record.spray;
    b->speed = record.speed;
    b->homing = homing;
    b->bomb = bomb;
    b->angle = angle;
    s.fireRate = record.rate;
    o->SetActive(true);
    return b;
}

engine::Object* MuzzleFlash(const NormalState& s, std::string_view tag) {
    if (tag.empty()) return nullptr;
    engine::Object* o = BulletPooler::Take(tag);
    if (!o) return nullptr;
    o->SetActive(true);
    if (engine::Object* muzzle = s.gunEnd.get()) {
        o->transform().SetPosition(muzzle->transform().position());
        o->transform().SetRotation(muzzle->transform().rotation());
    }
    return o;
}

void ShootStep(NormalState& s, VorlanControl& c) {
    if (s.fireRate > 0) s.fireRate -= engine::Time::deltaTime();
    else s.fireRate = 0;
    switch (s.myVorlanSize) {
        case VorlanSize::Large: ShootLarge(s, c); break;
        case VorlanSize::Small: ShootSmall(s, c); break;
        case VorlanSize::Normal: break;  // the Normal mech carries no guns
    }
}

}  // namespace vorlan::guns
