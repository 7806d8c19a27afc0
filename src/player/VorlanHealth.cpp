// The mech's health: damage and healing, the hurt feedback, the health bar,
// death, the continue with its scene reset, and game over.
#include <algorithm>
#include <cstdint>
#include <string>

#include "common/ResetHooks.h"
#include "common/StoredKeys.h"
#include "enemies/EnemyHealth.h"
#include "platform/anim/Animator.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/physics/CapsuleCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "player/LivesPanels.h"
#include "player/VorlanControl.h"
#include "player/VorlanSoundFX.h"
#include "presentation/Fader.h"
#include "presentation/MusicManager.h"
#include "presentation/SoundFX.h"

namespace vorlan {

using engine::Vec3;

namespace {

constexpr float kFlashTime = 0.05f;
constexpr float kLowHealth = 0.2f;  // sparks below a fifth of full health
constexpr float kBarFollow = 20;    // health bar catch-up factor per second
constexpr float kBarShake = 1000;   // frame shake per unit of bar still to lose
constexpr float kRespawnClearance = 0.05f;
const engine::Color kBarRed{1.0f, 0.23f, 0.23f, 1};
const engine::Color kBarYellow{1.0f, 0.82f, 0.25f, 1};
const engine::Color kBarGreen{0.24f, 1.0f, 0.48f, 1};

void Send(const engine::ObjectRef& o, const char* op) {
    if (engine::Object* obj = o.get()) obj->SendMessage(op);
}

EnemyHealth* HealthOf(engine::Component& c) { return c.GetComponent<EnemyHealth>(); }

// Whole again, and its bar redrawn.
void MakeWhole(engine::Component& c) {
    if (EnemyHealth* h = HealthOf(c)) {
        h->health = h->maxHealth;
        h->ApplyDamage(0);
    }
}

bool HealthBelowZero(engine::Component& c) {
    EnemyHealth* h = HealthOf(c);
    return h && h->health < 0;
}

// The level's last boss and what the continue puts back, by scene. Kinds
// that come later answer the "PlayerDied" message for the parts of their
// reset only they can do (pending attacks, their own state fields).
const bool kBuiltInHooks = [] {
    using P = ResetHook::Phase;
    auto add = [](P phase, std::string scene, std::string type, bool inactive, bool first,
                  std::function<void(engine::Component&)> fn) {
        ResetHooks::Add({phase, std::move(scene), std::move(type), inactive, first, std::move(fn)});
    };
    auto died = [](engine::Component& c) { c.gameObject().SendMessage("PlayerDied"); };

    // Ammunition crates are rebuilt, the broken ones too.
    add(P::Rebuild, "", "E_AmmoCrate", true, false, [](engine::Component& c) {
        c.gameObject().SetActive(true);
        c.gameObject().SendMessage("Respawn");
    });

    add(P::Respawn, "Caran", "EInterceptor", false, true, [died](engine::Component& c) {
        MakeWhole(c);
        died(c);  // cancels its "Shoot" calls and routines, clears laserState and hasBigShot
    });
    add(P::Respawn, "Caran", "Elevator", false, true, died);
    add(P::Respawn, "Voex", "ESandShark", false, false, MakeWhole);
    add(P::Respawn, "LavaLevel", "DrillBoss", false, true, died);
    add(P::Respawn, "LavaLevel", "DrillMissile", false, false, [](engine::Component& c) {
        if (EnemyHealth* h = HealthOf(c)) h->ApplyDamage(100);
    });
    add(P::Respawn, "LavaLevel", "Lava_Mid_Piece", false, false, [](engine::Component& c) {
        if (EnemyHealth* h = HealthOf(c)) h->health = h->maxHealth;
    });
    add(P::Respawn, "LavaLevel", "EMagmaBoss", false, true, MakeWhole);
    add(P::Respawn, "Space Scene", "E_Reactor", false, true, [died](engine::Component& c) {
        EnemyHealth* h = HealthOf(c);
        if (!h || h->health <= 0) return;  // a destroyed reactor stays destroyed
        h->health = h->maxHealth;
        died(c);  // its shooting goes back to waiting
    });
    add(P::Respawn, "Space Scene", "E_Anubis", false, true, [](engine::Component& c) {
        c.transform().SetLocalPosition({17, 6, 0});
        MakeWhole(c);
    });
    // Spawned enemies go back to their spawners, which take them back through
    // "EnemyReturned" (argument: the enemy).
    add(P::Respawn, "", "EnemyHealth", false, false, [](engine::Component& c) {
        engine::Object& enemy = c.gameObject();
        engine::Transform* parent = enemy.transform().parent();
        if (!parent || !parent->gameObject().GetComponent("EnemySpawner")) return;
        enemy.transform().SetPosition(parent->position());
        enemy.SetActive(false);
        parent->gameObject().SendMessage("EnemyReturned", engine::Value(&enemy));
    });
    add(P::Respawn, "", "TurnOnSandShark", false, false,
        [](engine::Component& c) { c.gameObject().SendMessage("UnTrigger"); });

    ResetHooks::AddBeatenCheck({"Caran", "EInterceptor", HealthBelowZero});
    // Only while a dead shark is still about (its last 2.2 s): the first fight's
    // shark, put away, must not shield the mech for the rest of the level.
    ResetHooks::AddBeatenCheck({"Voex", "ESandShark", [](engine::Component& c) {
                                    EnemyHealth* h = HealthOf(c);
                                    return h && h->dead && c.gameObject().activeInHierarchy();
                                }});
    ResetHooks::AddBeatenCheck({"LavaLevel", "EMagmaBoss", HealthBelowZero});
    ResetHooks::AddBeatenCheck({"Space Scene", "E_Anubis", HealthBelowZero});
    return true;
}();

}  // namespace

// ---------------------------------------------------------------- damage

void VorlanControl::ApplyDamage(int damage) {
    (void)kBuiltInHooks;
    // Wide, so doubling the largest hit cannot overflow.
    int64_t amount = damage;
    if (beamingIn && amount > 0) return;  // not hurt before it can first move
    if (keys::HardMode.Get() == 1) amount *= 2;
    if (amount >= 1 && health > 0) {
        Send(sparkBurst, "ParticleStart");
        FlashRed();
        if (VorlanSoundFX* s = tsfx.get()) s->PlayerHurt();
    }
    const bool halved = myVorlanSize == VorlanSize::Large &&
                        (behemothDamageMult == 2 || (behemothShield && behemothShield->activeInHierarchy()));
    health -= static_cast<float>(amount) * (halved ? 0.5f : 1.0f);
    if (BossBeaten()) health = maxHealth;
    // Kept in range at once, so nobody reads a health above full or below 0.
    health = std::clamp(health, 0.0f, std::max(maxHealth, 0.0f));
    if (health <= 0) {
        engine::Animator* a = anim.get();
        if (!a || !a->GetBool("dead")) {
            if (a) a->SetBool("dead", true);
            if (engine::Rigidbody2D* body = rb.get(); body && !wreckHeld_)
                body->constraints =
                    engine::RigidbodyConstraints2D::FreezePositionX | engine::RigidbodyConstraints2D::FreezeRotation;
            StartDeath();
        }
    }
    CheckSparks();
}

bool VorlanControl::BossBeaten() const {
    return ResetHooks::BossBeaten(world(), world().activeSceneName());
}

void VorlanControl::SetBodyColor(engine::Color c) {
    for (const auto& ref : bodyRenderers_)
        if (engine::Renderer* r = ref.get()) r->material().SetColor("_Color", c);
    if (bodyRenderers_.empty())
        if (engine::Renderer* body = smr.get()) body->material().SetColor("_Color", c);
}

void VorlanControl::FlashRed() {
    SetBodyColor(engine::Color::Red());
    Invoke("ResetColor", kFlashTime);
}

void VorlanControl::ResetColor() { SetBodyColor(burning ? burnColor : oColor); }

void VorlanControl::CheckSparks() {
    Send(sparkParticleSystem, health < maxHealth * kLowHealth ? "ParticleStart" : "ParticleStop");
}

void VorlanControl::RefreshHealthBar(float dt) {
    const float full = std::max(maxHealth, 1.0f);
    const float r = std::clamp(health / full, 0.0f, 1.0f);
    if (engine::Image* bar = HealthBar.get()) {
        bar->SetFillAmount(engine::math::Lerp(bar->fillAmount, r, kBarFollow * dt));
        bar->SetColor(r < 0.5f ? engine::Color::Lerp(kBarRed, kBarYellow, 2 * r)
                               : engine::Color::Lerp(kBarYellow, kBarGreen, 2 * r - 1));
    }
    if (health > maxHealth) health = maxHealth;
    if (health < 0) {
        health = 0;
        ApplyDamage(0);
    }
    if (engine::RectTransform* frame = VorlanBarRect.get()) {
        engine::Image* bar = HealthBar.get();
        const float behind = bar ? bar->fillAmount - r : 0.0f;
        if (health > 0 && behind > 0.001f) {
            const float a = kBarShake * behind;
            frame->anchoredPosition =
                VorlanBarRectStartPos + engine::Vec2{engine::Random::Range(-a, a), engine::Random::Range(-a, a)};
        } else {
            frame->anchoredPosition = VorlanBarRectStartPos;
        }
    }
}

// ---------------------------------------------------------------- death

void VorlanControl::StartDeath() { StartRoutine(Death()); }

engine::Routine VorlanControl::Death() {
    // One death at a time, however it was started (a hit, a death box, by
    // name): a second one while dying or continuing changes nothing, and
    // after game over nothing starts again.
    if (deathRunning_ || gameOver_) co_return;
    deathRunning_ = true;
    ++deaths;
    lives = std::max(lives, 0);
    if (engine::Text* t = iconText.get()) t->SetText(std::to_string(lives));
    const bool large = myVorlanSize == VorlanSize::Large;
    if (engine::Animator* a = anim.get()) a->Play(large ? "Dying" : "Death");
    if (engine::Object* other = (large ? pIconImage : bIconImage).get()) other->SetActive(false);
    if (Fader::_instance) Fader::_instance->Fade();
    if (MusicManager::_instance) MusicManager::_instance->turnOff = true;
    co_await engine::WaitSeconds(2);
    if (LivesLeftManager* panel = livesParent.get()) panel->turnWhite = true;
    co_await engine::WaitSeconds(2);
    if (lives <= 0) {
        co_await engine::WaitSeconds(1);
        if (MusicManager::_instance) MusicManager::_instance->turnOff = true;
        if (ButtonLivesManager* over = buttonLivesManager.get()) over->turnWhite = true;
        gameOver_ = true;  // only the return to the garage follows
        // The wreck stays where it fell rather than sinking on behind the panel.
        HoldWreck();
        co_return;
    }
    lives -= 1;
    if (livesDown) world().Instantiate(livesDown, transform().position(), engine::Quat::Identity());
    co_await Die_Continue();
}

void VorlanControl::HoldWreck() {
    wreckHeld_ = true;
    if (engine::Rigidbody2D* body = rb.get()) {
        body->SetVelocity({0, 0});
        body->gravityScale = 0;
        body->constraints = engine::RigidbodyConstraints2D::FreezeAll;
    }
}

engine::Routine VorlanControl::Die_Continue() {
    ResetHooks::Run(world(), ResetHook::Phase::Rebuild, world().activeSceneName());
    if (engine::Text* t = iconText.get()) t->SetText(std::to_string(lives));
    co_await engine::WaitSeconds(2);
    if (LivesLeftManager* panel = livesParent.get()) panel->turnWhite = false;
    co_await engine::WaitSeconds(2);

    if (engine::Rigidbody2D* body = rb.get()) {
        body->constraints = engine::RigidbodyConstraints2D::FreezeRotation;
        if (wreckHeld_) body->gravityScale = gravityScale;
    }
    wreckHeld_ = false;
    health = maxHealth;
    CheckSparks();
    if (Fader::_instance) Fader::_instance->UnFade();
    if (MusicManager::_instance) MusicManager::_instance->turnOff = false;
    ResetHooks::Run(world(), ResetHook::Phase::Respawn, world().activeSceneName());

    if (spawnPoint) {
        const Vec3 at = RespawnPoint();
        transform().SetPosition(at);
        if (engine::Rigidbody2D* body = rb.get()) {
            body->SetPosition({at.x, at.y});
            body->SetVelocity({0, 0});
            body->WakeUp();  // a resting body would keep its old contacts
        }
    }
    if (engine::Animator* a = anim.get()) {
        a->SetBool("dead", false);
        a->Play(myVorlanSize == VorlanSize::Large ? "RegularIdle" : "Idle");
    }
    deathRunning_ = false;
}

// The spawn point, lifted so that the capsule's foot rests on the ground
// right below it rather than sinking into it.
Vec3 VorlanControl::RespawnPoint() const {
    engine::Object* spawn = spawnPoint.get();
    if (!spawn) return transform().position();
    Vec3 at = spawn->transform().position();
    const engine::CapsuleCollider2D* capsule = col.get();
    if (!capsule) return at;
    const float foot = capsule->size.y * 0.5f - capsule->offset.y;  // centre to foot
    engine::RaycastHit2D ground = engine::Physics2D::Raycast({at.x, at.y + foot}, {0, -1}, 2 * foot, floorMask);
    if (ground && ground.point.y + foot > at.y) at.y = ground.point.y + foot + kRespawnClearance;
    return at;
}

engine::Routine VorlanControl::GameOverNo() {
    if (leaving_) co_return;  // a second press while leaving
    leaving_ = true;
    if (LivesLeftManager* panel = livesParent.get()) panel->turnWhite = false;
    if (ButtonLivesManager* over = buttonLivesManager.get()) over->turnWhite = false;
    if (SoundFX::_instance) SoundFX::_instance->PlayBad();
    co_await engine::WaitSeconds(1);
    LoadGarage();
}

void VorlanControl::LoadGarage() { world().LoadScene("VorlanGarage"); }

}  // namespace vorlan
