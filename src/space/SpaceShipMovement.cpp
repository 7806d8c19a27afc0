/*
 * Runs the flying stage's ship from hand-over to game over. Each frame Update turns keys or the
 * touch stick into a step, counts down the gun's cooldown, fires and then clamps the height, while
 * FixedUpdate sets the body's forward speed and banks the model. Damage leads to the Death
 * routine, which shares the flags dead and blackScreen with both loops: the first stops steering
 * and firing, the second halts the wreck. TurnOnSpaceShip enables the ship and its follow camera,
 * and Death later snaps that camera into place during the blackout.
 */
#include "space/SpaceShipMovement.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/BulletPooler.h"
#include "common/GVars.h"
#include "common/StoredKeys.h"
#include "enemies/EnemyBullet.h"
#include "enemies/EnemyHealth.h"
#include "enemies/PlayerLink.h"
#include "enemies/WalkerLink.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CurvedText.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "player/Bullet.h"
#include "player/LivesPanels.h"
#include "player/TouchControlsVisibility.h"
#include "player/UIButtons.h"
#include "player/VorlanSoundFX.h"
#include "presentation/Fader.h"
#include "presentation/MusicManager.h"
#include "space/GunPickUpSpace.h"

namespace vorlan {

using engine::Vec2;
using engine::Vec3;

namespace {

// The handles rb, cam, tsfx and aS are not registered here; Awake and Start look them up instead,
// so the ship's object has to carry those components for the features that use them.
const auto reg = engine::RegisterType<SpaceShipMovement>("SpaceShipMovement")
                     .Field("livesDown", &SpaceShipMovement::livesDown)
                     .Field("curvedText", &SpaceShipMovement::curvedText)
                     .Field("curvedTextAnimator", &SpaceShipMovement::curvedTextAnimator)
                     .Field("onPC", &SpaceShipMovement::onPC)
                     .Field("moveStick", &SpaceShipMovement::moveStick)
                     .Field("moveStickNub", &SpaceShipMovement::moveStickNub)
                     .Field("moveStickRect", &SpaceShipMovement::moveStickRect)
                     .Field("shootButtons", &SpaceShipMovement::shootButtons)
                     .Field("gunEnd", &SpaceShipMovement::gunEnd)
                     .Field("creditText", &SpaceShipMovement::creditText)
                     .Field("model", &SpaceShipMovement::model)
                     .Field("health", &SpaceShipMovement::health)
                     .Field("maxHealth", &SpaceShipMovement::maxHealth)
                     .Field("speed", &SpaceShipMovement::speed)
                     .Field("moveForwardSpeed", &SpaceShipMovement::moveForwardSpeed)
                     .Field("heightBound", &SpaceShipMovement::heightBound)
                     .Field("currentGun", &SpaceShipMovement::currentGun)
                     .Field("bullets", &SpaceShipMovement::bullets)
                     .Field("maxBullets", &SpaceShipMovement::maxBullets)
                     .Field("pistol", &SpaceShipMovement::pistol)
                     .Field("machineGun", &SpaceShipMovement::machineGun)
                     .Field("homing", &SpaceShipMovement::homing)
                     .Field("spread", &SpaceShipMovement::spread)
                     .Field("gunColors", &SpaceShipMovement::gunColors)
                     .Field("yellow", &SpaceShipMovement::yellow)
                     .Field("healthBar", &SpaceShipMovement::healthBar)
                     .Field("spawn", &SpaceShipMovement::spawn)
                     .Field("lives", &SpaceShipMovement::lives)
                     .Field("livesParent", &SpaceShipMovement::livesParent)
                     .Field("bIconImage", &SpaceShipMovement::bIconImage)
                     .Field("iconText", &SpaceShipMovement::iconText)
                     .Op("LoadGarage", &SpaceShipMovement::LoadGarage)
                     .Op("Yellow", &SpaceShipMovement::Yellow);

const auto regTurnOn = engine::RegisterType<TurnOnSpaceShip>("TurnOnSpaceShip")
                           .Field("ssm", &TurnOnSpaceShip::ssm)
                           .Op("TurnOn", &TurnOnSpaceShip::TurnOn);

const auto regFollow = engine::RegisterType<SpaceFollowPlayer>("SpaceFollowPlayer")
                           .Field("offset", &SpaceFollowPlayer::offset)
                           .Field("player", &SpaceFollowPlayer::player)
                           .Op("SetCam", &SpaceFollowPlayer::SetCam);

void Show(const engine::ObjectRef& o, bool on) {
    if (engine::Object* obj = o.get()) obj->SetActive(on);
}

void Say(const engine::Ref<engine::Text>& t, int n) {
    if (engine::Text* text = t.get()) text->SetText(std::to_string(n));
}

// A muzzle flash from the pool at the muzzle, turned as the muzzle is.
void Flash(const engine::ObjectRef& gunEnd, const char* name) {
    // The pool can come up empty, in which case the shot simply has no flash. With gunEnd unset
    // the flash still shows, but wherever the pooled object last stood.
    engine::Object* flash = BulletPooler::Take(name);
    if (!flash) return;
    flash->SetActive(true);
    if (engine::Object* end = gunEnd.get())
        flash->transform().SetPositionAndRotation(end->transform().position(), end->transform().rotation());
}

// Null stands for a gun without a counted, pooled bullet of its own here. That covers the pistol,
// which Shoot handles first, and any other gun type, for which Shoot then fires nothing.
const char* PooledBulletOf(GunType g) {
    switch (g) {
        case GunType::MachineGun: return "BulletMG";
        case GunType::Spread: return "BulletSpread";
        case GunType::Homing: return "BulletHoming";
        default: return nullptr;
    }
}

}  // namespace

// ---------------------------------------------------------------- creation

void SpaceShipMovement::SizeTables() {
    // Indexed by GunType: short tables from data are padded rather than read past.
    if (bullets.size() < static_cast<size_t>(kGunTypeCount)) bullets.resize(kGunTypeCount, 0);
    // Tables only grow, so longer ones from data keep their extra entries. A missing maximum
    // becomes 0, which Yellow shows as a full bar.
    if (maxBullets.size() < static_cast<size_t>(kGunTypeCount)) maxBullets.resize(kGunTypeCount, 0);
    if (gunColors.size() < static_cast<size_t>(kGunTypeCount)) gunColors.resize(kGunTypeCount, engine::Color::White());
}

// Claims _instance and opens the ship to the rest of the game. The functions handed to PlayerLink
// and WalkerLink capture nothing and look at _instance on each call, so once OnDestroy has cleared
// it they give null or do nothing instead of reaching a dead ship.
void SpaceShipMovement::Awake() {
    SizeTables();
    if (!aS) aS = GetComponent<engine::AudioSource>();
    credits = keys::Credits.Get();
    // Adding nothing still has effects: the credit text is redrawn, and the total is written back
    // and saved.
    AddCredits(0);
    _instance = this;
    Yellow();
    PlayerLink::ship.Set([] { return _instance ? &_instance->transform() : nullptr; }, this);
    PlayerLink::shipAddCredits.Set(
        [](int c) {
            if (_instance) _instance->AddCredits(c);
        },
        this);
    WalkerLink::shipApplyDamage.Set(
        [](int d) {
            if (_instance) _instance->ApplyDamage(d);
        },
        this);
}

void SpaceShipMovement::LinkControls() {
    // The controls live in the scene, the ship in a template: unset fields
    // are filled from the scene's "ControlsCanvas" by child name.
    engine::Object* canvas = world().Find("ControlsCanvas");
    // Leaving here also skips the hiding of the mech's buttons below, since those are children of
    // the same canvas.
    if (!canvas) return;
    auto child = [&](const char* path) -> engine::Object* {
        engine::Transform* t = canvas->transform().Find(path);
        return t ? &t->gameObject() : nullptr;
    };
    // Only unset fields are filled, so a control assigned in data wins over the one found by name.
    if (!moveStick)
        if (engine::Object* o = child("MoveStick")) moveStick = o->GetComponent<UIButtons>();
    if (!moveStickNub)
        if (engine::Object* o = child("MoveStick/MoveStickNub")) moveStickNub = o->GetComponent<engine::Image>();
    if (!shootButtons)
        if (engine::Object* o = child("ShootButton")) shootButtons = o->GetComponent<UIButtons>();
    // The ship has no special, trait or gun switch: those controls stay away.
    for (const char* mechOnly : {"SpecialButton", "TraitButton", "SwitchButton"})
        if (engine::Object* o = child(mechOnly)) TouchControlsVisibility::KeepHidden(*o);
}

// LinkControls has to come first, because the stick's rect is taken from moveStick, which may have
// been empty until then. The other lookups also fill only what is still unset, and each user of
// these handles copes with a null.
void SpaceShipMovement::Start() {
    LinkControls();
    if (!moveStickRect)
        if (UIButtons* s = moveStick.get()) moveStickRect = s->GetComponent<engine::RectTransform>();
    if (!rb) rb = GetComponent<engine::Rigidbody2D>();
    cam = engine::Camera::main();
    // Without a model from data the first child is the part that banks, so the order of the ship's
    // children matters.
    if (!model && transform().childCount() > 0) model = &transform().GetChild(0)->gameObject();
    if (!tsfx) tsfx = GetComponent<VorlanSoundFX>();
    // The stored total is read afresh, which picks up any change made to it since Awake.
    // creditsInThisScene is left alone, as adding 0 does not move it.
    credits = keys::Credits.Get();
    AddCredits(0);
    Yellow();
    // Overrides whatever the header's default or data gave. Keys still steer in this mode, because
    // MoveStick falls back to MovePC while the stick is not held.
    onPC = false;
}

void SpaceShipMovement::OnDestroy() {
    // The check matters when another ship has claimed _instance in the meantime: the old one going
    // away must not clear the newer claim.
    if (_instance.get() == this) _instance = nullptr;
}

// ---------------------------------------------------------------- frame

bool SpaceShipMovement::FireHeld() const {
    // Any one of the three sources is enough. The Fire1 state is asked for only after FindButton
    // has shown that the binding exists, and a missing touch button counts as not held.
    const engine::Input& in = engine::Input::Current();
    if (in.KeyHeld(engine::Key::Space)) return true;
    if (in.bindings().FindButton("Fire1") && in.ButtonHeld("Fire1")) return true;
    const UIButtons* b = shootButtons.get();
    return b && b->held;
}

// Boundaries runs last, after the frame's step, and also while dead, so the sinking wreck is held
// inside the band too.
void SpaceShipMovement::Update() {
    if (engine::Input::GetKeyDown(engine::Key::Semicolon)) onPC = !onPC;
    if (!dead) {
        if (onPC) MovePC();
        else MoveStick();
        // fireRate is the time left until the next shot. It may dip below 0 and is set to exactly
        // 0 a frame later, the one value Shoot accepts. At 60 frames a second the machine gun's
        // 0.07 runs 0.053, 0.037, 0.02, 0.003, -0.013, 0, so it fires every sixth frame. A value
        // of -1 is neither counted down nor reset, and so holds fire for as long as it stands.
        if (fireRate > 0) fireRate -= engine::Time::deltaTime();
        else if (fireRate != -1) fireRate = 0;
        if (FireHeld()) Shoot();
    }
    Boundaries();
}

// Normalising makes every push count in full, however slight. For (1, 1) at speed 5 moveVec is
// about (0.71, 0.71), giving 0.71 units a second along x and 3.5 along y, on top of the forward
// speed the body gets in FixedUpdate. moveVec is kept because the banking there reads it.
void SpaceShipMovement::Steer(Vec2 dir) {
    moveVec = dir.Normalized();
    const float dt = engine::Time::deltaTime();
    transform().Translate(Vec3{moveVec.x * kForwardShare, moveVec.y, 0} * (speed * dt), true);
}

void SpaceShipMovement::MovePC() {
    Steer({engine::Input::GetAxisRaw("Horizontal"), engine::Input::GetAxisRaw("Vertical")});
}

void SpaceShipMovement::MoveStick() {
    engine::RectTransform* stick = moveStickRect.get();
    engine::Image* nubImage = moveStickNub.get();
    engine::RectTransform* nub = nubImage ? nubImage->GetComponent<engine::RectTransform>() : nullptr;
    const Vec2 base = stick ? stick->canvasPosition() : Vec2{};
    UIButtons* button = moveStick.get();
    if (!button || !button->held) {
        moveStickPos = {0, 0};
        if (nub && stick) nub->SetCanvasPosition(base);
        // Keys and controllers steer whenever the stick is not held, so a
        // player never has to find the switch key first.
        MovePC();
        return;
    }
    // Fingers are compared in screen coordinates while the nub is placed in canvas coordinates, so
    // the stick's centre is needed in both.
    const Vec2 baseScreen = stick && stick->canvas() ? stick->canvas()->CanvasToScreen(base) : Vec2{};
    const int half = std::max(1, engine::Input::screenWidth()) / 2;
    // Only fingers on the left half of the screen steer, so one on the right can fire without
    // pulling the stick. If several are on the left, the last one visited wins; with none there,
    // the previous moveStickPos stands.
    ForEachFinger([&](Vec2 p) {
        if (p.x >= static_cast<float>(half)) return;
        // The offset is cut to a length of 1 before scaling, so the result is close to a pure
        // direction: a finger 30 to the right of centre gives (1, 0), then (20, 0), and the nub is
        // drawn 50 canvas units out. Steer normalises the value again, so the reach affects the
        // drawing and not the speed.
        moveStickPos = Vec2::ClampLength(p - baseScreen, 1) * kStickReach;
        if (nub && stick) nub->SetCanvasPosition(base + moveStickPos * kNubScale);
    });
    Steer(moveStickPos);
}

void SpaceShipMovement::Boundaries() {
    Vec3 p = transform().position();
    // A negative heightBound counts as 0, since std::clamp requires its lower limit not to exceed
    // the upper one. With the default 4.5 a ship at y 5 is put back to 4.5.
    const float bound = std::max(heightBound, 0.0f);
    const Vec3 kept{p.x, std::clamp(p.y, -bound, bound), 0};
    if (kept.y != p.y || p.z != 0) {
        transform().SetPosition(kept);
        // The body would put the ship back where the step left it.
        if (engine::Rigidbody2D* body = rb.get()) body->SetPosition({kept.x, kept.y});
    }
}

// A living ship has its x speed renewed every step and keeps the body's own y. A dead one drifts
// forward and sinks until blackScreen stops it altogether.
void SpaceShipMovement::FixedUpdate() {
    if (engine::Rigidbody2D* body = rb.get()) {
        if (dead) body->SetVelocity(blackScreen ? Vec2{0, 0} : Vec2{moveForwardSpeed, kSinkSpeed});
        else body->SetVelocity({moveForwardSpeed, body->velocity().y});
    }
    if (engine::Object* m = model.get()) {
        // Full steering along y banks the model 15 degrees about x. The turn is eased: with a step
        // of 0.02 s it closes 8 * 0.02 = 16 % of the remaining angle each time. While dead moveVec
        // no longer changes, so the last bank is held.
        const Vec3 target{moveVec.y * kBankDegrees, 0, 0};
        m->transform().SetLocalEulerAngles(
            AngleLerp(m->transform().localEulerAngles(), target, kBankRate * engine::Time::fixedDeltaTime()));
    }
}

Vec3 SpaceShipMovement::AngleLerp(Vec3 start, Vec3 finish, float t) {
    return {engine::math::LerpAngle(start.x, finish.x, t), engine::math::LerpAngle(start.y, finish.y, t),
            engine::math::LerpAngle(start.z, finish.z, t)};
}

// ---------------------------------------------------------------- guns

void SpaceShipMovement::Shoot() {
    if (fireRate != 0) return;
    SizeTables();
    const auto gun = static_cast<GunType>(currentGun);
    // The clamp only protects the table lookup. The choice of gun below uses the unclamped value,
    // so an out-of-range gun matches no branch and does not fire.
    const size_t i = static_cast<size_t>(std::clamp(currentGun, 0, kGunTypeCount - 1));
    if (gun == GunType::Pistol) {
        ShootPistol();
    } else if (const char* name = PooledBulletOf(gun); name && bullets[i] < 1) {
        // An empty gun gives way to the pistol within the same call, so the shot is not lost, and
        // the pistol stays selected afterwards.
        currentGun = static_cast<int>(GunType::Pistol);
        ShootPistol();
    } else if (name) {
        const Gun& record = gun == GunType::MachineGun ? machineGun : gun == GunType::Spread ? spread : homing;
        // Ammunition, sound and shake depend on the pool having a bullet free. If it has none,
        // LoadBullet leaves the cooldown at 0 too, so nothing is spent and a held trigger tries
        // again next frame.
        if (engine::Object* o = LoadBullet(name, record)) {
            if (VorlanSoundFX* s = tsfx.get()) s->FireMachineGun();
            o->SetActive(true);
            bullets[i] -= 1;
            // Raises the shake to at least 0.1 without adding to it, so sustained fire cannot
            // build it up. The pistol adds 0.1 per shot instead.
            GVars::trauma = std::max(GVars::trauma, 0.1f);
        }
        Flash(gunEnd, "MuzzleMG");
    }
    // Redrawn at the end because both the round count and the selected gun may have changed above.
    Yellow();
}

// A pooled bullet at the gun's end carrying the gun record's values, not yet
// let go; null when the pool has none free.
engine::Object* SpaceShipMovement::LoadBullet(const char* pooled, const Gun& record) {
    // Pooled bullets are used again and again, so every value is written anew, or one would keep
    // those of its last shot. The caller activates the bullet only afterwards, when it already has
    // its place and its record. The cooldown starts here as well, and so only for a bullet that
    // was really handed out.
    engine::Object* o = BulletPooler::Take(pooled);
    if (!o) return nullptr;
    if (engine::Object* end = gunEnd.get()) o->transform().SetPosition(end->transform().position());
    if (Bullet* b = o->GetComponent<Bullet>()) {
        b->damage = record.damage;
        b->spray = record.spray;
        b->speed = record.speed;
        b->homing = record.homing;
        b->bomb = record.bomb;
        b->angle = 0;
    }
    fireRate = record.rate;
    return o;
}

// The pistol touches no entry in bullets, so it never runs dry, which is what makes it fit as the
// fallback in Shoot.
void SpaceShipMovement::ShootPistol() {
    if (engine::Object* o = LoadBullet("BulletPistol", pistol)) {
        o->SetActive(true);
        if (VorlanSoundFX* s = tsfx.get()) s->FirePistol();
        GVars::trauma += 0.1f;
    }
    Flash(gunEnd, "MuzzlePistol");
}

// Redraws the ammunition bar for the current gun; whoever changes currentGun or bullets has to
// call it. With 30 of 120 rounds the fill is 0.25. The pistol shows a full bar, and so does a gun
// with a maximum of 0, which also avoids dividing by it.
void SpaceShipMovement::Yellow() {
    SizeTables();
    const size_t i = static_cast<size_t>(std::clamp(currentGun, 0, kGunTypeCount - 1));
    const bool pistolNow = static_cast<GunType>(currentGun) == GunType::Pistol;
    const float fill = pistolNow || maxBullets[i] <= 0
                           ? 1.0f
                           : static_cast<float>(bullets[i]) / static_cast<float>(maxBullets[i]);
    engine::Image* bar = yellow.get();
    if (!bar) return;
    bar->SetFillAmount(fill);
    bar->SetColor(gunColors[i]);
    // The bar's parent may carry the background image, which takes the same gun colour; one
    // without an image is left as it is.
    if (engine::Transform* parent = bar->transform().parent())
        if (engine::Image* back = parent->gameObject().GetComponent<engine::Image>()) back->SetColor(gunColors[i]);
}

// ---------------------------------------------------------------- credits, damage, death

void SpaceShipMovement::AddCredits(int creds) {
    // Two counts run side by side: the total, which is stored and saved on every call, and the sum
    // gained in this scene, which is only kept in memory.
    creditsInThisScene += creds;
    credits += creds;
    Say(creditText, credits);
    keys::Credits.Set(credits);
    engine::Prefs::Save();
}

// An amount of 0 is valid and means redraw only: no explosion or sound, just the health bar, which
// Death relies on after refilling health.
void SpaceShipMovement::ApplyDamage(int damage) {
    if (damage > 0) {
        if (engine::Object* boom = BulletPooler::Take("NormalExplosion")) {
            boom->transform().SetPosition(transform().position());
            boom->SetActive(true);
        }
        // The sound gets an object of its own, so it does not interrupt or depend on the ship's
        // source, and that object is destroyed after 4 seconds. An empty clip means no sound.
        if (engine::AudioSource* own = aS.get(); own && !own->clip.empty()) {
            engine::Object* sound = world().CreateObject("BOOM");
            sound->transform().SetPosition(transform().position());
            auto* src = sound->AddComponent<engine::AudioSource>();
            src->clip = own->clip;
            src->volume = kBoomVolume;
            src->Play();
            world().Destroy(sound, 4);
        }
    }
    health -= static_cast<float>(damage);
    if (engine::Image* bar = healthBar.get()) bar->SetFillAmount(maxHealth > 0 ? health / maxHealth : 0);
    // Further hits still lower the health of a wreck, but dead keeps them from starting a second
    // Death.
    if (health <= 0 && !dead) StartRoutine(Death());
}

void SpaceShipMovement::OnTriggerEnter2D(engine::Collider2D& other) {
    // Touching a checkpoint moves the spawn object there, and Death reads that position when it
    // brings the ship back.
    if (other.gameObject().CompareTag("CheckPoint"))
        if (engine::Object* s = spawn.get()) s->transform().SetPosition(other.transform().position());
}

// Plays the loss of a life as a timed sequence. Enemies, shots and pickups vanish at 2 s, the life
// is taken at 4 s, and the ship is back at 8 s; with no life left the garage loads at 6 s instead.
// Because lives is tested before it is lowered, starting with 3 allows three respawns, and the
// fourth loss ends the run.
engine::Routine SpaceShipMovement::Death() {
    dead = true;
    ++deaths;
    // The icon first shows the count from before the loss, so the player sees it drop when it is
    // written again below.
    Say(iconText, lives);
    Show(bIconImage, true);
    if (Fader::_instance) Fader::_instance->Fade();
    if (MusicManager::_instance) MusicManager::_instance->turnOff = true;
    co_await engine::WaitSeconds(2);

    // Everything in play goes: enemies, their shots and the pickups.
    std::vector<EnemyHealth*> enemies;
    world().FindObjectsOfType(enemies);
    // Objects are switched off rather than destroyed.
    for (EnemyHealth* e : enemies) e->gameObject().SetActive(false);
    std::vector<EnemyBullet*> shots;
    world().FindObjectsOfType(shots);
    for (EnemyBullet* b : shots) b->gameObject().SetActive(false);
    std::vector<GunPickUpSpace*> pickups;
    world().FindObjectsOfType(pickups);
    for (GunPickUpSpace* p : pickups) p->gameObject().SetActive(false);
    // From here FixedUpdate holds the ship still, so the camera snapped to it on the next line
    // keeps its framing.
    blackScreen = true;
    if (SpaceFollowPlayer* follow = world().FindObjectOfType<SpaceFollowPlayer>()) follow->SetCam();
    if (LivesLeftManager* panel = livesParent.get()) panel->turnWhite = true;
    co_await engine::WaitSeconds(2);

    if (lives > 0) {
        lives -= 1;
        if (livesDown) world().Instantiate(livesDown, transform().position(), engine::Quat::Identity());
        Say(iconText, lives);
        co_await engine::WaitSeconds(2);
        if (LivesLeftManager* panel = livesParent.get()) panel->turnWhite = false;
        co_await engine::WaitSeconds(2);
        health = maxHealth;
        if (Fader::_instance) Fader::_instance->UnFade();
        if (MusicManager::_instance) MusicManager::_instance->turnOff = false;
        Vec3 at = transform().position();
        // The ship returns 4 units past the spawn point along x. Without a spawn object it resumes
        // where the wreck stopped.
        if (engine::Object* s = spawn.get()) at = s->transform().position() + Vec3{kRespawnAhead, 0, 0};
        at.z = 0;
        transform().SetPosition(at);
        if (engine::Rigidbody2D* body = rb.get()) body->SetPosition({at.x, at.y});
        // Deals no damage; it redraws the health bar from the restored value, so it has to follow
        // the refill above.
        ApplyDamage(0);
        dead = false;
        // A living ship keeps its body's y speed in FixedUpdate, so any sinking left over here
        // would carry on into the new life.
        if (engine::Rigidbody2D* body = rb.get()) body->SetVelocity({0, 0});
        blackScreen = false;
        Show(bIconImage, false);
        co_return;
    }
    co_await engine::WaitSeconds(1);
    if (MusicManager::_instance) MusicManager::_instance->turnOff = true;
    if (LivesLeftManager* panel = livesParent.get()) panel->turnWhite = false;
    co_await engine::WaitSeconds(1);
    LoadGarage();
    dead = false;
}

void SpaceShipMovement::LoadGarage() { world().LoadScene("VorlanGarage"); }

// ---------------------------------------------------------------- hand-over and camera

void TurnOnSpaceShip::Awake() {
    // Data may name the ship; otherwise it is the one on this same object.
    if (!ssm) ssm = GetComponent<SpaceShipMovement>();
}

// Hands the ship from the launch animation to the player. The animator is switched off so that it
// no longer drives the object the ship now moves itself. Cameras that already have a player keep
// it, and the others get this ship.
void TurnOnSpaceShip::TurnOn() {
    if (SpaceShipMovement* s = ssm.get()) s->SetEnabled(true);
    if (engine::Animator* a = GetComponent<engine::Animator>()) a->SetEnabled(false);
    std::vector<SpaceFollowPlayer*> cams;
    world().FindObjectsOfType(cams, true);
    for (SpaceFollowPlayer* c : cams) {
        if (!c->player) c->player = &gameObject();
        c->SetEnabled(true);
    }
    // The tag is set only at hand-over, so tests for PlayerSpace need not match the ship during
    // its launch.
    gameObject().SetTag("PlayerSpace");
}

// Only x follows the ship; the camera keeps its own height and depth. Without a player the target
// is the camera's own position, so it stays where it is.
Vec3 SpaceFollowPlayer::Target() const {
    const Vec3 here = transform().position();
    engine::Object* p = player.get();
    if (!p) return here;
    return {p->transform().position().x + offset, here.y, here.z};
}

void SpaceFollowPlayer::FixedUpdate() {
    const Vec3 here = transform().position();
    // Closes a share of the gap each step, 4 * 0.02 = 8 % with a step of 0.02 s. Behind a ship
    // flying at a steady 5 units a second it therefore settles about 5 / 4 = 1.25 units short of
    // the target.
    transform().SetPosition(Vec3::Lerp(here, Target(), kFollowRate * engine::Time::fixedDeltaTime()));
}

// Jumps straight to the target with no easing, which would show as a cut in open play; Death calls
// it as it sets blackScreen.
void SpaceFollowPlayer::SetCam() { transform().SetPosition(Target()); }

}  // namespace vorlan
