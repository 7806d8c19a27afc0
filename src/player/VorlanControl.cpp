/*
 * Runs the player's mech: engine callbacks gather input, zones and contacts into shared fields,
 * and the one current state acts on them. Awake publishes the instance and the hooks through which
 * enemies, mechanisms and the finish line reach the mech; Start then loads the stored data and
 * enters the first normal state. Within a frame, input and display come before the state's Tick,
 * and the arm pose and shooting follow in LateUpdate. Physics steps run the state first and
 * correct its velocity afterwards from the contacts noted since the last step. Floors, guns,
 * credits and burning are changes to the same fields, made by triggers, hooks or messages sent by
 * name.
 */
#include "player/VorlanControl.h"

#include "enemies/WalkerLink.h"
#include "flow/LevelFinish.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <numbers>
#include <nlohmann/json.hpp>
#include <string>

#include "common/GVars.h"
#include "common/StoredKeys.h"
#include "enemies/EnemyHealth.h"
#include "enemies/MechanismLink.h"
#include "enemies/PlayerLink.h"
#include "platform/anim/Animator.h"
#include "platform/app/RunReport.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/physics/CapsuleCollider2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/store/Prefs.h"
#include "platform/ui/CurvedText.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "player/BurnState.h"
#include "player/Cinematic.h"
#include "player/DebugKeys.h"
#include "player/GroundCheck.h"
#include "player/GunShooting.h"
#include "player/LivesPanels.h"
#include "player/NormalState.h"
#include "player/PCControl.h"
#include "player/UIButtons.h"
#include "player/VorlanSoundFX.h"
#include "presentation/CameraPlayer.h"
#include "presentation/Fader.h"
#include "presentation/MusicManager.h"
#include "presentation/SoundFX.h"
#include "presentation/UnderwaterSoundController.h"

namespace vorlan {

using engine::Vec2;
using engine::Vec3;

namespace {

engine::Vec2 Flat(Vec3 v) { return {v.x, v.y}; }

bool OnLayer(const engine::Object& o, const char* layer) {
    return o.layer() == engine::Layers::NameToLayer(layer);
}

// A handle that yields no object is skipped, so an optional effect can be passed without a check
// at the call.
void SendTo(const engine::ObjectRef& o, const char* op) {
    if (engine::Object* obj = o.get()) obj->SendMessage(op);
}

const char* FloorName(FloorType ft) {
    switch (ft) {
        case FloorType::normal: return "normal";
        case FloorType::water: return "water";
        case FloorType::sand: return "sand";
        case FloorType::hover: return "hover";
        case FloorType::space: return "space";
        case FloorType::lava: return "lava";
    }
    // Reached only by a value outside the enumerators; the switch has no default, so a compiler
    // can warn when a new floor is left out.
    return "";
}

// Rounds left per gun, by the gun's name.
nlohmann::json Ammunition(const VorlanControl& m) {
    nlohmann::json j = nlohmann::json::object();
    for (int k = 0; k < kGunTypeCount; ++k) j[std::string(GunTypeName(static_cast<GunType>(k)))] = m.bullets[k];
    return j;
}

// The muzzle's world position; none while the mech has no gun end.
nlohmann::json Muzzle(const VorlanControl& m) {
    const engine::Object* end = m.gunEnd.get();
    if (!end) return nullptr;
    const Vec3 p = end->transform().position();
    return {p.x, p.y};
}

// Looks the mech up on each call instead of keeping a pointer, so one registration serves every
// mech that comes and goes. With no mech the whole report is null; with a mech but no body the
// velocity reads zero.
nlohmann::json MechReport() {
    VorlanControl* m = VorlanControl::_instance;
    if (!m) return nullptr;
    Vec3 p = m->transform().position();
    engine::Rigidbody2D* rb = m->rb.get();
    Vec2 v = rb ? rb->velocity() : Vec2{};
    return {{"position", {p.x, p.y}},
            {"velocity", {v.x, v.y}},
            {"currentState", m->currentState ? std::string(m->currentState->Name()) : std::string()},
            {"myFloorType", FloorName(m->myFloorType)},
            {"grounded", m->IsGrounded()},
            {"health", m->health},
            {"credits", m->credits},
            {"lives", m->lives},
            {"deaths", m->deaths},
            {"currentGun", std::string(GunTypeName(m->CurrentGun()))},
            {"bullets", m->bullets},
            {"ammunition", Ammunition(*m)},
            {"creditsInThisScene", m->creditsInThisScene},
            {"hoverTimer", m->hoverTimer},
            {"canDash", m->canDash},
            {"special1Timer", m->special1Timer},
            {"burning", m->burning},
            {"burnTimer", m->burnTimer},
            {"muzzle", Muzzle(*m)},
            {"liveEnemies", EnemyHealth::Pool.size()}};
}

}  // namespace

// ---------------------------------------------------------------- creation

void VorlanControl::Awake() {
    // The newest mech takes the instance over. OnDestroy gives it up only if it is still the
    // owner.
    _instance = this;
    // The controller is the host handed to the states that run routines.
    mono = this;
    // A first reading, taken again in Start. A material without "_Color" leaves oColor as it was.
    if (engine::Renderer* body = smr.get()) {
        const engine::Material& m = body->activeMaterial();
        if (m.HasColor("_Color")) oColor = m.GetColor("_Color");
    }
    tsfx = GetComponent<VorlanSoundFX>();
    rb = GetComponent<engine::Rigidbody2D>();
    col = GetComponent<engine::CapsuleCollider2D>();

    // The camera gets a static function that takes a plain object and finds the controller on it,
    // so the question about the ground goes through the same IsGrounded the states use.
    CameraPlayer::Register(gameObject(), floorMask, &VorlanControl::GroundedAt);
    // The hooks belong to this mech: they read as none once it is gone.
    PlayerLink::mech.Set([] { return _instance ? &_instance->transform() : nullptr; }, this);
    // The lambda captures nothing and reads the instance when it is called, so it never holds a
    // pointer to a mech that has gone. The hooks below follow the same pattern.
    PlayerLink::mechAddCredits.Set(
        [](int c) {
            if (_instance) _instance->AddCredits(c);
        },
        this);
    PlayerLink::mechApplyDamage.Set(
        [](int d) {
            if (_instance) _instance->ApplyDamage(d);
        },
        this);
    WalkerLink::mechBurn.Set(
        [](float k, bool onlyHitL, engine::Vec3 obj) {
            if (_instance) _instance->Burn(k, onlyHitL, obj);
        },
        this);
    // Enemies hold fire on a mech with no health, and on one still beaming in.
    WalkerLink::mechHealth.Set([] { return _instance && !_instance->beamingIn ? _instance->health : 0.0f; }, this);
    WalkerLink::mechAddSpecial.Set(
        [](float amount) {
            if (_instance) _instance->special1Timer += amount;
        },
        this);
    WalkerLink::mechSize.Set(
        [] { return _instance ? static_cast<int>(_instance->myVorlanSize) : 1; }, this);
    MechanismLink::mechCollider.Set(
        []() -> engine::Collider2D* { return _instance ? _instance->col.get() : nullptr; }, this);
    MechanismLink::mechGunColor.Set(
        [](int kind) {
            // An index the list does not cover gives white: with ten colours, 9 is the last one
            // honoured, while 10 and -1 both read white.
            if (!_instance || kind < 0 || static_cast<size_t>(kind) >= _instance->gunColors.size())
                return engine::Color::White();
            return _instance->gunColors[static_cast<size_t>(kind)];
        },
        this);
    // Hands out the parent remembered in Start, not the present one, which may be a lift the mech
    // is riding.
    MechanismLink::mechStartParent.Set(
        []() -> engine::Transform* {
            engine::Object* p = _instance ? _instance->startParent.get() : nullptr;
            return p ? &p->transform() : nullptr;
        },
        this);
    // At the finish line the mech stands in a fresh normal state and the
    // victory screen has the controls from then on.
    FinishLevel::onPlayerFinished.Set(
        [] {
            if (!_instance) return;
            _instance->finishCrossed = true;
            if (ZoomBars* bars = _instance->zoomBars.get()) bars->zoomed = false;  // a cutscene ends here too
            // Replacing the state whole also ends a burn, dash or cutscene the mech was in when it
            // crossed the line.
            _instance->SetState(std::make_shared<NormalState>(*_instance));
        },
        this);
    // A function-local static is initialised once per process, so a second mech waking up does not
    // register the report again.
    static const bool reported = [] {
        engine::RunReport::Register("mech", &MechReport);
        return true;
    }();
    (void)reported;
}

// Called from both Start and OnEnable, so it must bear repeating: it fills only the links that are
// still empty. Without the canvas it leaves everything as it is, and the next call tries again.
void VorlanControl::LinkTouchControls() {
    engine::Object* canvas = world().Find("ControlsCanvas");
    if (!canvas) return;
    auto part = [&](std::string_view name) -> engine::Object* {
        engine::Transform* t = canvas->transform().Find(name);
        return t ? &t->gameObject() : nullptr;
    };
    auto button = [&](engine::Ref<UIButtons>& field, std::string_view name) {
        // A link already made, by data or by an earlier call, wins over the lookup by name.
        if (field) return;
        if (engine::Object* o = part(name)) field = o->GetComponent<UIButtons>();
    };
    button(moveStick, "MoveStick");
    button(shootButton, "ShootButton");
    button(specialButton, "SpecialButton");
    button(traitButton, "TraitButton");
    if (!moveStickNub)
        if (engine::Object* o = part("MoveStick/MoveStickNub")) moveStickNub = o->GetComponent<engine::Image>();
    if (!switchButton) switchButton = part("SwitchButton");
    // Taken from whichever stick is linked now, so it also follows a stick that was wired in data
    // and not found by name.
    if (UIButtons* stick = moveStick.get()) moveStickRect = stick->GetComponent<engine::RectTransform>();
}

// The order matters: the stored upgrades are read before ammunition and health are worked out from
// them, and the controls and body parts are linked before the first state is entered. Health is
// 1000 plus 200 for each HealthUpgrade, so level 3 starts with 1600 and a negative level counts as
// 0.
void VorlanControl::Start() {
    spawnPoint = engine::Find("Spawn");
    if (!zoomBars) zoomBars = world().FindObjectOfType<ZoomBars>(true);

    LinkTouchControls();
    if (engine::RectTransform* bar = VorlanBarRect.get()) VorlanBarRectStartPos = bar->anchoredPosition;
    // The parent's image repeats the fill and colour of this one; RefreshAmmunition and DrawGun
    // copy them across.
    if (engine::Image* y = yellow.get())
        if (engine::Transform* parent = y->transform().parent())
            yellowParent = parent->gameObject().GetComponent<engine::Image>();
    // The gun's name is expected on the animator's first child; the count is checked before that
    // child is asked for.
    if (engine::Animator* a = curvedTextAnimator.get())
        if (a->transform().childCount() > 0)
            curvedText = a->transform().GetChild(0)->gameObject().GetComponent<engine::CurvedText>();
    specialSound = GetComponent<engine::AudioSource>();

    if (myVorlanSize == VorlanSize::Small) {
        // Emptied before it is filled, so no particle system is listed twice.
        thrusterPS.clear();
        if (engine::Object* t = thrusters.get()) {
            std::vector<engine::ParticleSystem*> found;
            t->GetComponentsInChildren(found, true);
            for (auto* ps : found) thrusterPS.emplace_back(ps);
        }
    }

    // Has to precede FillAmmunition and the health sum, which both read saveData.
    saveData = LoadCharacter();
    lineRenderer = gameObject().GetComponentInChildren<engine::LineRenderer>(true);

    // Adding zero puts the stored purse through the same clamp, label and save as any other
    // change: a stored -50 becomes 0 and is written back as 0. The scene's own count then starts
    // from nothing.
    credits = keys::Credits.Get();
    AddCredits(0);
    creditsInThisScene = 0;

    FillAmmunition();

    // A damaged store cannot make the mech start dead.
    health = maxHealth = 1000.0f + 200.0f * static_cast<float>(std::max(saveData.HealthUpgrade, 0));
    // A negative count from data becomes zero, which the death box treats as the last life gone.
    lives = std::max(lives, 0);
    bodyRenderers_.clear();
    if (engine::Renderer* body = smr.get()) {
        // Read again now that the level start and the skin have dressed the body.
        const engine::Material& m = body->activeMaterial();
        if (m.HasColor("_Color")) oColor = m.GetColor("_Color");
        std::vector<engine::Renderer*> parts;
        gameObject().GetComponentsInChildren(parts, true);
        // The parts drawn with the body's own material; an empty material
        // name means each renderer kind's default, so names alone would also
        // take in the particles (lava smoke, dust) and tint them.
        const engine::Material* shared = &body->sharedMaterial();
        for (engine::Renderer* r : parts)
            if (&r->sharedMaterial() == shared) bodyRenderers_.emplace_back(r);
    }
    ApplyDamage(0);

    // The host is set before SetState because SetState enters the state at once, and a routine
    // started on entry would need it.
    auto first = std::make_shared<NormalState>(*this);
    first->monoParser(mono.get());
    SetState(first);

    moveSpeed = normalFloor.moveSpeed;
    jumpSpeed = normalFloor.jumpSpeed;

    if (engine::Object* spawn = spawnPoint.get()) {
        // The marker stands for the ground, so the mech is lifted by its own vertical scale: a
        // marker at y 2 and a scale of 1.5 put it at 3.5.
        Vec3 at = spawn->transform().position() + Vec3{0, transform().localScale().y, 0};
        transform().SetPosition(at);
        // The body is moved along with the transform, so the two agree before the next physics
        // step.
        if (engine::Rigidbody2D* body = rb.get()) body->SetPosition(Flat(at));
    }
    // Remembered before any lift can take the mech as its child; OnCollisionExit2D returns it
    // here. No parent is kept as null, which means the top of the scene.
    engine::Transform* parent = transform().parent();
    startParent = parent ? &parent->gameObject() : nullptr;

    // Sets the same speeds again, but also the gravity, which it passes on to the body, and stops
    // the lava smoke.
    SetNewFloor(FloorType::normal);
    ApplyDamage(0);
    RestartLevelCheck();

    if (myVorlanSize == VorlanSize::Small) {
        if (engine::ParticleSystem* dust = dustParticleSystem.get()) {
            // The dust is recoloured to suit the ground: black in the lava level and fully
            // transparent in space, where particles are still emitted but not seen. Other scenes
            // keep the colour from the data.
            const std::string& scene = world().activeSceneName();
            if (scene == "LavaLevel") dust->SetStartColor(engine::Color::Black());
            else if (scene == "Space Scene") dust->SetStartColor(engine::Color::Clear());
        }
    }
    // Choice 5 is the gold skin in both colour settings. Each size looks only at its own setting,
    // and the normal size has no gold skin.
    const bool goldSkin = (myVorlanSize == VorlanSize::Large && keys::BehemothColor.Get() == 5) ||
                          (myVorlanSize == VorlanSize::Small && keys::PhoenixColor.Get() == 5);
    if (goldSkin)
        if (engine::Object* g = gold.get()) g->SetActive(true);
}

void VorlanControl::OnEnable() {
    LinkTouchControls();  // a scene's controls may have come after the mech
    // The zone the mech was hidden in is forgotten: it comes back with the normal floor's speeds
    // and gravity and without smoke.
    SetNewFloor(FloorType::normal);
    engine::AudioListener::SetVolume(keys::MasterVolume.Get());
    ApplyDamage(0);
}

void VorlanControl::OnDisable() {
    // Hiding the mech ends its routines: a death cut short must not block
    // the next one. Game over stays over.
    deathRunning_ = gameOver_;
}

void VorlanControl::OnDestroy() {
    // If another mech has already woken and taken the instance, the end of this one must not clear
    // it.
    if (_instance == this) {
        // Others read the instance through PlayerLink and the camera: they
        // must see none rather than a destroyed controller.
        _instance = nullptr;
    }
}

// Stores which level to return to: "LavaLevel", for example, stores 2. A scene that is not one of
// the four gives -1 and leaves the stored level alone.
void VorlanControl::RestartLevelCheck() {
    const std::string& scene = world().activeSceneName();
    int level = scene == "Caran" ? 0 : scene == "Voex" ? 1 : scene == "LavaLevel" ? 2 : scene == "Space Scene" ? 3 : -1;
    if (level >= 0) keys::LevelLoad.Set(level);
}

// Name and Set share one index, so a new upgrade has to take the same place in both. A key missing
// from the store reads as 0.
SaveData VorlanControl::LoadCharacter() {
    SaveData d;
    for (int i = 0; i < SaveData::kCount; ++i) d.Set(i, engine::Prefs::GetInt(SaveData::Name(i), 0));
    return d;
}

// ---------------------------------------------------------------- the frame

void VorlanControl::Update() {
    const float dt = engine::Time::deltaTime();
    // Stands before the pause test, so it runs on paused frames too.
    controls::FlipOnSemicolon(*this);
    // A pause stops aiming, burning, the display and the state's Tick alike. The dust rate further
    // down lies outside this test and is still brought up to date.
    if (!GVars::paused) {
        controls::Aim(*this, dt);
        if (burning) {
            burnTimer += dt;
            // The timer goes back to zero and does not carry the excess over, so even a very long
            // frame costs one burn hit at most.
            if (burnTimer > kBurnPeriod) {
                burnTimer = 0;
                ApplyDamage(myVorlanSize == VorlanSize::Large ? kBurnDamageLarge : kBurnDamage);
            }
        }
        controls::MoveStick(*this);
        controls::SwitchGun(*this);
        // Comes after SwitchGun, so a gun changed there is on the display in the same frame, and
        // before the Tick, which therefore meets the gun RefreshAmmunition has settled on.
        RefreshDisplay();
        controls::DebugKeys(*this, dt);
        if (engine::Image* bar = special1Bar.get()) bar->fillAmount = special1Timer;
        if (Steers()) {
            StatePtr keep = currentState;  // a state may replace itself while ticking
            keep->Tick();
        }
    }
    if (myVorlanSize == VorlanSize::Small) {
        if (engine::ParticleSystem* dust = dustParticleSystem.get()) {
            engine::Rigidbody2D* body = rb.get();
            bool running = IsGrounded() && body && body->velocity().x > 0;
            dust->emissionRate = running ? 4.0f : 0.0f;
        }
    }
}

void VorlanControl::LateUpdate() {
    const float dt = engine::Time::deltaTime();
    // Turns the arm from the pose the animator has left for this frame, so it belongs after the
    // frame's animation. It also precedes ShootStep, so the muzzle already points along the aim
    // when a shot is due.
    PoseArm();
    // shootTimer can stand above 1: 1.4 still gives the shooting layer full weight, and the fade
    // is seen only once it falls below 1, with 0.25 giving a quarter.
    if (engine::Animator* a = anim.get()) a->SetLayerWeight(1, std::clamp(shootTimer, 0.0f, 1.0f));
    if (Steers()) {
        StatePtr keep = currentState;
        keep->LateTick();
        // Only a normal state, or one derived from it, can shoot. The cast looks at the state that
        // was just ticked, which the local share keeps alive even if LateTick replaced it.
        if (auto* normal = dynamic_cast<NormalState*>(keep.get())) guns::ShootStep(*normal, *this);
    }
    // The offset delays the fade. With an offset of 2 and a timer of 1, the arm stays up for 1.5
    // seconds until the offset falls below 0.5, then sinks over the following second.
    shootTimerOffset -= dt;
    if (shootTimer > 0) {
        if (shootTimerOffset < 0.5f) shootTimer -= dt;
    } else {
        // The last subtraction usually overshoots, so a timer left at -0.01 is brought back to
        // exactly zero.
        shootTimer = 0;
    }
}

void VorlanControl::FixedUpdate() {
    if (Steers()) {
        StatePtr keep = currentState;
        keep->FixedTick();
        // Both corrections follow the state's step, because they judge and change the velocity it
        // has just set; run earlier, they would be overwritten.
        SlideOffWhatHoldsIt();
        KeepOutOfWedges();
    }
    // Contacts hold for one step only and are noted afresh by the collision callbacks. Clearing
    // them even when the mech is not being steered keeps an old contact from acting later.
    supported_ = sideLeft_ = sideRight_ = ceiling_ = false;
}

// Off the ground, walking into a side while something is over its head
// wedges the mech between the two: a corner low on its round foot lifts it
// as fast as it falls. It stops pushing into the side and drops.
void VorlanControl::KeepOutOfWedges() {
    engine::Rigidbody2D* body = rb.get();
    if (!ceiling_ || !(sideLeft_ || sideRight_) || !body || body->isKinematic()) return;
    const Vec2 v = body->velocity();
    // Only a push into the blocked side counts: with a wall on the right, a speed of 3 is
    // cancelled while -3, walking away, is kept. The ground is asked about last, so it is probed
    // only when everything else fits.
    if (!((sideRight_ && v.x > 0) || (sideLeft_ && v.x < 0)) || IsGrounded()) return;
    body->SetVelocity({0, v.y});
}

// Only ground holds the mech up: resting on anything else (a corner the
// ground rays miss, a wreck, a rough surface) it slides off sideways, away
// from the contact, and falls. A dash stays flat on purpose.
void VorlanControl::SlideOffWhatHoldsIt() {
    engine::Rigidbody2D* body = rb.get();
    if (!supported_ || !body || body->isKinematic() || currentState->Name() == "DashState" || IsGrounded()) return;
    const Vec2 v = body->velocity();
    // A mech still rising or falling faster than this is passing the contact, not resting on it.
    if (std::fabs(v.y) > kRestingSpeed) return;
    // Pushes away from the contact point: a contact left of the centre sends the mech right. One
    // exactly under the centre also sends it right, so there is always a direction.
    const float away = transform().position().x >= supportX_ ? 1.0f : -1.0f;
    // Measured along the way out, so a mech moving towards the contact is turned round, while one
    // already leaving faster than the slide keeps its speed.
    if (v.x * away < kSlideOffSpeed) body->SetVelocity({away * kSlideOffSpeed, v.y});
}

// Sorts each contact by its normal, read as pointing from the other body towards the mech: (0, 1)
// holds it up, (0, -1) is overhead and (-1, 0) is a wall on its right. Up and down are tested
// before the sides, and a slant that passes no threshold is ignored. With several supports, the
// last one gives supportX_.
void VorlanControl::NoteSupport(const engine::Collision2D& c) {
    for (const engine::ContactPoint2D& p : c.contacts())
        if (p.normal.y > kSupportNormalY) {
            supported_ = true;
            supportX_ = p.point.x;
        } else if (p.normal.y < -kSupportNormalY) {
            ceiling_ = true;
        } else if (p.normal.x < -kSideNormalX) {
            sideRight_ = true;
        } else if (p.normal.x > kSideNormalX) {
            sideLeft_ = true;
        }
}

// Our rigs bend in the picture plane, so the arm turns about z until the
// barrel (the bone that carries the muzzle) lies along the aim, blended in by
// shootTimer as the shooting layer is. Measuring the barrel's own world angle
// takes in whatever the hip and torso are doing in the animated pose.
void VorlanControl::PoseArm() {
    engine::Object* shoulder = leftShoulder.get();
    if (!shoulder) return;
    engine::Transform& s = shoulder->transform();
    engine::Object* muzzle = gunEnd.get();
    // Without a muzzle, or with one that has no parent, the shoulder itself is measured as the
    // barrel.
    engine::Transform* barrel = muzzle && muzzle->transform().parent() ? muzzle->transform().parent() : &s;
    const float aim = controls::kDegreesPerStep * angle;
    const Vec3 r = barrel->right();
    float turn = aim - std::atan2(r.y, r.x) * 180 / std::numbers::pi_v<float>;
    // The remainder takes the short way round: an aim of 170 with the barrel at -170 differs by
    // 340, which becomes -20. With shootTimer at 0.5 the arm then makes half of that turn, -10.
    turn = std::remainder(turn, 360.0f) * std::clamp(shootTimer, 0.0f, 1.0f);
    const engine::Quat by = engine::Quat::Euler(0, 0, turn);
    // Multiplied on the right, so the turn is made about the shoulder's own z axis, on top of the
    // animated pose.
    s.SetLocalRotation(s.localRotation() * by);
    // The Behemoth's shield arm takes the same turn, so it keeps step with the gun arm.
    if (myVorlanSize == VorlanSize::Large)
        if (engine::Object* shield = shieldShoulder.get())
            shield->transform().SetLocalRotation(shield->transform().localRotation() * by);
    // The muzzle gets the full aim, not the blended one, so its direction is exact even while the
    // arm is still on its way up.
    if (muzzle) muzzle->transform().SetEulerAngles({0, 0, aim});
}

void VorlanControl::RefreshDisplay() {
    RefreshHealthBar(engine::Time::deltaTime());
    RefreshAmmunition();
    if (engine::Text* t = creditText.get()) t->SetText(std::to_string(credits));
    if (engine::Image* bar = HoverBar.get()) bar->fillAmount = hoverTimer;
}

// ---------------------------------------------------------------- states

void VorlanControl::SetState(StatePtr state) {
    // The old state leaves while it is still the current one. The assignment then drops the
    // controller's share of it, so a state that replaces itself from its own tick survives only
    // through the caller's local copy.
    if (currentState) currentState->OnStateExit();
    currentState = std::move(state);
    if (currentState) {
        gameObject().SetName("Vorlan - " + std::string(currentState->Name()));
        StatePtr keep = currentState;  // entering may already hand over to the next state
        keep->OnStateEnter();
    }
}

bool VorlanControl::IsGrounded() const {
    Vec3 p = transform().position();
    // A live enemy's head is ground to jump from as well.
    if (ground::FeetOnGround({p.x, p.y}, floorMask | enemyMask)) return true;
    // In water the small mech counts as grounded at any height. The slide and wedge corrections
    // ask IsGrounded too, so they leave it alone there.
    if (myVorlanSize == VorlanSize::Small && myFloorType == FloorType::water) return true;
    // A cutscene counts as standing on the ground wherever the mech is.
    return currentState && currentState->Name() == "CinematicState";
}

bool VorlanControl::GroundedAt(engine::Object& mech) {
    auto* c = mech.GetComponent<VorlanControl>();
    return c && c->IsGrounded();
}

void VorlanControl::SetNewFloor(FloorType ft) {
    myFloorType = ft;
    // Stays null for hover and space, which bring no numbers of their own here: a mech going from
    // water to hover keeps the water's speeds and gravity.
    const Floor* f = nullptr;
    switch (ft) {
        case FloorType::normal: f = &normalFloor; break;
        case FloorType::water: f = &waterFloor; break;
        case FloorType::sand: f = &sandFloor; break;
        case FloorType::lava: f = &lavaFloor; break;
        case FloorType::hover:
        case FloorType::space: break;
    }
    if (f) {
        moveSpeed = f->moveSpeed;
        jumpSpeed = f->jumpSpeed;
        gravityScale = f->gravityScale;
    }
    // Only lava starts the smoke; a change to any other floor stops it.
    SendTo(smokeParticleSystem, ft == FloorType::lava ? "ParticleStart" : "ParticleStop");
    if (engine::Rigidbody2D* body = rb.get()) body->gravityScale = gravityScale;
}

// ---------------------------------------------------------------- zones

void VorlanControl::OnTriggerEnter2D(engine::Collider2D& other) {
    // The tests below are separate, not alternatives, so a single object can act through its
    // layer, its tag and its name at once.
    engine::Object& o = other.gameObject();
    const Vec3 at = transform().position();
    if (OnLayer(o, "Water")) {
        SetNewFloor(FloorType::water);
        if (VorlanSoundFX* s = tsfx.get()) s->WaterSplash();
        if (UnderwaterSoundController::_instance) UnderwaterSoundController::_instance->underwater = true;
        if (waterSplash) world().Instantiate(*waterSplash.tmpl, at + Vec3{0, -1, 0}, engine::Quat::Identity());
    }
    if (OnLayer(o, "Quicksand")) SetNewFloor(FloorType::sand);
    if (OnLayer(o, "Lava")) {
        // Starting from zero gives the mech one full burn period in the lava before the first hit
        // from Update.
        burnTimer = 0;
        burning = true;
        if (lavaSplash) world().Instantiate(*lavaSplash.tmpl, at, engine::Quat::Identity());
        SetNewFloor(FloorType::lava);
    }
    if (o.CompareTag("DeathBox")) {
        // No continue will bring it back: the wreck stays in the pit rather
        // than falling on through the void behind the game-over panel.
        if (lives <= 0) HoldWreck();
        StartDeath();
    }
    if (o.CompareTag("Cinematic")) {
        cc = o.GetComponent<CinematicController>();
        // A tagged object without a controller starts no scene, but it is still switched off
        // below.
        if (CinematicController* scene = cc.get()) {
            if (scene->turnOffMusic && MusicManager::_instance) MusicManager::_instance->turnOff = true;
            auto cinematic = std::make_shared<CinematicState>(*this);
            cinematic->monoParser(mono.get());
            // Set before SetState, which enters the cutscene at once.
            if (ZoomBars* bars = zoomBars.get()) bars->zoomed = true;
            SetState(cinematic);
        }
        o.SetActive(false);  // each cutscene plays once
    }
    if (o.name() == "End" && Fader::_instance) Fader::_instance->Fade();
    if (o.CompareTag("Enemy")) {
        // Qualified because inside this class the plain name Burn means the member function, not
        // the component.
        if (vorlan::Burn* hot = o.GetComponent<vorlan::Burn>()) {
            ApplyDamage(kBurnContactDamage);
            // The details of the hit are stored before the state is made and entered, so they are
            // in place from its first moment. Unlike Burn, this path does not look for a burn in
            // progress: each new contact starts a fresh one.
            knockbackMultiplier = hot->knockbackMultiplier;
            onlyHitLeft = hot->onlyHitLeft;
            burnObject = o.transform().position();
            auto burn = std::make_shared<BurnState>(*this);
            burn->monoParser(mono.get());
            SetState(burn);
        }
    }
}

// Floors are not stacked: leaving any of these zones gives the normal floor, not the one that was
// set before it.
void VorlanControl::OnTriggerExit2D(engine::Collider2D& other) {
    engine::Object& o = other.gameObject();
    if (OnLayer(o, "Water")) {
        SetNewFloor(FloorType::normal);
        if (UnderwaterSoundController::_instance) UnderwaterSoundController::_instance->underwater = false;
    }
    if (OnLayer(o, "Quicksand")) SetNewFloor(FloorType::normal);
    if (OnLayer(o, "Lava")) {
        burnTimer = 0;
        burning = false;
        ResetColor();
        SetNewFloor(FloorType::normal);
    }
}

void VorlanControl::OnCollisionEnter2D(const engine::Collision2D& c) { NoteSupport(c); }

void VorlanControl::OnCollisionStay2D(const engine::Collision2D& c) {
    // Noted on every step of a lasting contact, since FixedUpdate wipes the flags; the enter
    // callback alone would report it only once.
    NoteSupport(c);
    if (!c.gameObject || !c.gameObject->CompareTag("Elevator")) return;
    engine::Transform& lift = c.gameObject->transform();
    // As the lift's child the mech is carried along with it. The comparison avoids setting the
    // same parent again on every step of the ride.
    if (transform().parent() != &lift) transform().SetParent(&lift, true);
}

void VorlanControl::OnCollisionExit2D(const engine::Collision2D& c) {
    if (!c.gameObject || !c.gameObject->CompareTag("Elevator")) return;
    // Goes back to the parent from Start, or to the top of the scene if there was none.
    engine::Object* back = startParent.get();
    transform().SetParent(back ? &back->transform() : nullptr, true);
}

// ---------------------------------------------------------------- credits

// Sums are done wide: an enemy's credits come from data, and a wrapped or
// negative purse would be stored for good.
void VorlanControl::AddCredits(int creds) {
    // With 2147483600 in the purse, adding 100 stops at 2147483647, and taking 50 from 30 leaves
    // 0.
    const auto add = [creds](int now) {
        return static_cast<int>(std::clamp<long long>(static_cast<long long>(now) + creds, 0, INT_MAX));
    };
    // The two counts are limited separately: with 20 earned here and 100 in the purse, spending 50
    // leaves 0 and 50.
    creditsInThisScene = add(creditsInThisScene);
    credits = add(credits);
    if (engine::Text* t = creditText.get()) t->SetText(std::to_string(credits));
    // Stored and saved with every change, so nothing has to be written when the level ends.
    keys::Credits.Set(credits);
    engine::Prefs::Save();
}

// ---------------------------------------------------------------- burning

void VorlanControl::Burn(float knockbackMult, bool onlyHitL, Vec3 obj) {
    // A mech already burning ignores further burns, so a hook called over and over cannot keep
    // restarting the knockback or change its direction midway.
    if (currentState && currentState->Name() == "BurnState") return;
    knockbackMultiplier = knockbackMult;
    onlyHitLeft = onlyHitL;
    burnObject = obj;
    auto burn = std::make_shared<BurnState>(*this);
    burn->monoParser(mono.get());
    SetState(burn);
}

// ---------------------------------------------------------------- guns

void VorlanControl::FillAmmunition() {
    for (int k = 0; k < kGunTypeCount; ++k) {
        const auto type = static_cast<GunType>(k);
        bullets[k] = guns::StartingBullets(type, Record(type), saveData);
    }
    // The starting counts double as the full mark that RefreshAmmunition measures the gauge
    // against, so both must be set together.
    maxBullets = bullets;
}

// Each size keeps its own gun field, and myVorlanSize alone decides which one is in use.
GunType VorlanControl::CurrentGun() const {
    switch (myVorlanSize) {
        case VorlanSize::Large: return bCurrentGun;
        case VorlanSize::Small: return pCurrentGun;
        case VorlanSize::Normal: break;
    }
    return fCurrentGun;
}

const Gun& VorlanControl::Record(GunType type) const {
    switch (type) {
        case GunType::Pistol: return pistol;
        case GunType::Cannon: return cannon;
        case GunType::MachineGun: return machineGun;
        case GunType::Laser: return laser;
        case GunType::BR: return br;
        case GunType::Spread: return spread;
        case GunType::Homing: return homing;
        case GunType::SMG: return smg;
        case GunType::Stun: return stun;
        case GunType::Shotgun: return shotgun;
    }
    // Only a value outside the enumerators gets here; it is given the pistol's record so that a
    // reference can still be returned.
    return pistol;
}

// Runs in the frame's display refresh, before that frame's shot: a gun that
// ran dry on the last shot gives way to the pistol here.
void VorlanControl::RefreshAmmunition() {
    if (myVorlanSize == VorlanSize::Normal) return;
    // A reference, so the changes to the pistol below are written to the field of the size being
    // played.
    GunType& current = myVorlanSize == VorlanSize::Large ? bCurrentGun : pCurrentGun;
    if (!guns::Valid(current)) current = GunType::Pistol;  // a bad template value
    const int k = guns::Index(current);
    // Written before the swap below, so the frame in which a gun runs dry still shows 0, and the
    // pistol's sign appears on the next refresh.
    if (engine::Text* t = bulletText.get())
        // The beam drains in twos and may stop at -1: the counter reads 0.
        t->SetText(current == GunType::Pistol ? std::string("\u221E") : std::to_string(std::max(0, bullets[k])));
    if (bullets[k] <= 0) {
        engine::log::Debug(myVorlanSize == VorlanSize::Large ? "OUT OF BULLETS - CHANGING TO PISTOL"
                                                             : "OUT OF AMMO??");
        current = GunType::Pistol;
        // DrawGun also writes the pistol into the slot in hand. The empty gun is gone from that
        // slot, so ChangeGun cannot bring it back.
        DrawGun();
    }
    // Taken again because the gun may have just become the pistol; k still belongs to the empty
    // one.
    const int now = guns::Index(current);
    // The pistol's gauge stays full. Any other gun shows its share, so 30 rounds of 120 give 0.25,
    // and a gun whose full mark is 0 reads empty without a division by zero.
    float fill = 1;
    if (current != GunType::Pistol)
        fill = maxBullets[now] > 0 ? static_cast<float>(bullets[now]) / static_cast<float>(maxBullets[now]) : 0.0f;
    if (engine::Image* y = yellow.get()) {
        y->SetFillAmount(fill);
        if (engine::Image* p = yellowParent.get()) p->SetFillAmount(y->fillAmount);
    }
}

// More than drawing: it also records the gun in hand in the active slot. Whoever sets a current
// gun directly has to call it, or the slot keeps the old gun and the next ChangeGun goes by that.
void VorlanControl::DrawGun() {
    if (myVorlanSize == VorlanSize::Large) {
        // The charge effect is hidden for every gun but the cannon, and the beam's graphic for
        // every gun but the laser. What remains is left as it was, not switched on.
        if (bCurrentGun == GunType::Laser) {
            if (engine::Object* o = laserCharge.get()) o->SetActive(false);
        } else {
            if (engine::Object* o = behemothLaserGraphic.get()) o->SetActive(false);
            if (bCurrentGun != GunType::Cannon)
                if (engine::Object* o = laserCharge.get()) o->SetActive(false);
        }
    }
    // switchedGun tells which of the two slots is in hand: the plain ones when false, those ending
    // in 2 when true. All three sizes are recorded, so their slots stay in step.
    if (switchedGun) {
        bType2 = bCurrentGun;
        fType2 = fCurrentGun;
        pType2 = pCurrentGun;
    } else {
        bType = bCurrentGun;
        fType = fCurrentGun;
        pType = pCurrentGun;
    }
    if (myVorlanSize != VorlanSize::Normal) {
        const bool large = myVorlanSize == VorlanSize::Large;
        const GunType current = large ? bCurrentGun : pCurrentGun;
        // The slot not in hand fills the second picture. With switchedGun false, the Cannon in
        // bType and the Laser in bType2, picking up the SMG makes bType the SMG and leaves the
        // Laser in second place.
        const GunType other = switchedGun ? (large ? bType : pType) : (large ? bType2 : pType2);
        auto sprite = [this](GunType t) {
            const size_t i = static_cast<size_t>(guns::Index(t));
            // A gun without an entry in the image list gives an empty name instead of reading past
            // the list's end.
            return guns::Valid(t) && i < gunImages.size() ? gunImages[i] : std::string();
        };
        if (engine::Image* bg = gunTypeBG1.get()) bg->SetSprite(sprite(current));
        if (engine::Image* bg = gunTypeBG2.get()) bg->SetSprite(sprite(other));
        if (engine::CurvedText* name = curvedText.get()) name->SetText(std::string(GunTypeName(current)));
        const size_t ci = static_cast<size_t>(guns::Index(current));
        if (engine::Image* y = yellow.get())
            if (guns::Valid(current) && ci < gunColors.size()) y->SetColor(gunColors[ci]);
    }
    if (engine::Animator* a = curvedTextAnimator.get()) a->Play("GunNameRotateRotate", -1, 0);
    if (engine::Image* y = yellow.get())
        if (engine::Image* p = yellowParent.get()) p->SetColor(y->color);
}

// Swaps the two slots for every size. With the Cannon in hand from bType and the Laser in bType2,
// the first DrawGun confirms the Cannon in bType, the Laser becomes current, the flag turns, and
// the second DrawGun puts the Laser in bType2 and shows the Cannon as the other gun.
void VorlanControl::ChangeGun() {
    DrawGun();
    pCurrentGun = pType == pCurrentGun ? pType2 : pType;
    fCurrentGun = fType == fCurrentGun ? fType2 : fType;
    bCurrentGun = bType == bCurrentGun ? bType2 : bType;
    // Has to turn between the change of guns and the second DrawGun; otherwise the new gun would
    // be written over the slot of the one just put away.
    switchedGun = !switchedGun;
    DrawGun();
}

void VorlanControl::CurvedTextOverride() {
    static constexpr const char* kRefill = "Ammo +";
    if (engine::Object* sw = switchButton.get()) {
        if (auto* a = sw->GetComponentInChildren<engine::Animator>(true)) a->Play("GunNameRotateRotate", -1, 0);
        if (auto* t = sw->GetComponentInChildren<engine::CurvedText>(true)) t->SetText(kRefill);
    }
    // Stays on this label until the next DrawGun writes the gun's name over it.
    if (engine::CurvedText* name = curvedText.get()) name->SetText(kRefill);
}

// ---------------------------------------------------------------- registry

// Reported with or without a mech: a scene whose mech never came still shows its fight.
[[maybe_unused]] static const bool kLiveEnemiesReported = [] {
    // Runs while the program is still setting up its statics, so the pool is read inside the
    // lambda, when a report is made, and not here.
    engine::RunReport::Register("liveEnemies", [] { return EnemyHealth::Pool.size(); });
    return true;
}();

// These strings are the names that data and messages use, so renaming one breaks whatever refers
// to it, even if the member stays. A listed field is not always the last word: Start works out
// health and maxHealth anew, and SetNewFloor replaces the floor type, the speeds and the gravity.
static const auto kVorlanControlReg =
    engine::RegisterType<VorlanControl>("VorlanControl")
        .Field("PCControl", &VorlanControl::PCControl)
        .Field("myVorlanSize", &VorlanControl::myVorlanSize)
        .Field("myFloorType", &VorlanControl::myFloorType)
        .Field("normalFloor", &VorlanControl::normalFloor)
        .Field("waterFloor", &VorlanControl::waterFloor)
        .Field("sandFloor", &VorlanControl::sandFloor)
        .Field("hoverFloor", &VorlanControl::hoverFloor)
        .Field("spaceFloor", &VorlanControl::spaceFloor)
        .Field("lavaFloor", &VorlanControl::lavaFloor)
        .Field("footstepType", &VorlanControl::footstepType)
        .Field("beamingIn", &VorlanControl::beamingIn)
        .Field("moveSpeed", &VorlanControl::moveSpeed)
        .Field("jumpSpeed", &VorlanControl::jumpSpeed)
        .Field("gravityScale", &VorlanControl::gravityScale)
        .Field("dashTime", &VorlanControl::dashTime)
        .Field("dashReset", &VorlanControl::dashReset)
        .Field("canDash", &VorlanControl::canDash)
        .Field("floorMask", &VorlanControl::floorMask)
        .Field("enemyMask", &VorlanControl::enemyMask)
        .Field("bType", &VorlanControl::bType)
        .Field("bType2", &VorlanControl::bType2)
        .Field("fType", &VorlanControl::fType)
        .Field("fType2", &VorlanControl::fType2)
        .Field("pType", &VorlanControl::pType)
        .Field("pType2", &VorlanControl::pType2)
        .Field("bCurrentGun", &VorlanControl::bCurrentGun)
        .Field("fCurrentGun", &VorlanControl::fCurrentGun)
        .Field("pCurrentGun", &VorlanControl::pCurrentGun)
        .Field("switchedGun", &VorlanControl::switchedGun)
        .Field("gunColors", &VorlanControl::gunColors)
        .Field("pistol", &VorlanControl::pistol)
        .Field("cannon", &VorlanControl::cannon)
        .Field("machineGun", &VorlanControl::machineGun)
        .Field("laser", &VorlanControl::laser)
        .Field("br", &VorlanControl::br)
        .Field("spread", &VorlanControl::spread)
        .Field("homing", &VorlanControl::homing)
        .Field("smg", &VorlanControl::smg)
        .Field("stun", &VorlanControl::stun)
        .Field("shotgun", &VorlanControl::shotgun)
        .Field("yellow", &VorlanControl::yellow)
        .Field("gunImages", &VorlanControl::gunImages)
        .Field("bulletText", &VorlanControl::bulletText)
        .Field("gunTypeBG1", &VorlanControl::gunTypeBG1)
        .Field("gunTypeBG2", &VorlanControl::gunTypeBG2)
        .Field("curvedTextAnimator", &VorlanControl::curvedTextAnimator)
        .Field("gunEnd", &VorlanControl::gunEnd)
        .Field("gunEndCircle", &VorlanControl::gunEndCircle)
        .Field("behemothLaser", &VorlanControl::behemothLaser)
        .Field("behemothLaserGraphic", &VorlanControl::behemothLaserGraphic)
        .Field("behemothShield", &VorlanControl::behemothShield)
        .Field("behemothShieldGun", &VorlanControl::behemothShieldGun)
        .Field("shieldMat", &VorlanControl::shieldMat)
        .Field("special1Mat", &VorlanControl::special1Mat)
        .Field("special1Timer", &VorlanControl::special1Timer)
        .Field("laserLengthTransform", &VorlanControl::laserLengthTransform)
        .Field("laserCharge", &VorlanControl::laserCharge)
        .Field("phoenixMissile", &VorlanControl::phoenixMissile)
        .Field("special1Bar", &VorlanControl::special1Bar)
        .Field("lives", &VorlanControl::lives)
        .Field("livesParent", &VorlanControl::livesParent)
        .Field("buttonLivesManager", &VorlanControl::buttonLivesManager)
        .Field("bIconImage", &VorlanControl::bIconImage)
        .Field("pIconImage", &VorlanControl::pIconImage)
        .Field("iconText", &VorlanControl::iconText)
        .Field("health", &VorlanControl::health)
        .Field("maxHealth", &VorlanControl::maxHealth)
        .Field("HealthBar", &VorlanControl::HealthBar)
        .Field("VorlanBarRect", &VorlanControl::VorlanBarRect)
        .Field("hoverTimer", &VorlanControl::hoverTimer)
        .Field("HoverBar", &VorlanControl::HoverBar)
        .Field("livesDown", &VorlanControl::livesDown)
        .Field("smr", &VorlanControl::smr)
        .Field("burnColor", &VorlanControl::burnColor)
        .Field("smokeParticleSystem", &VorlanControl::smokeParticleSystem)
        .Field("sparkParticleSystem", &VorlanControl::sparkParticleSystem)
        .Field("sparkBurst", &VorlanControl::sparkBurst)
        .Field("lavaSplash", &VorlanControl::lavaSplash)
        .Field("waterSplash", &VorlanControl::waterSplash)
        .Field("creditText", &VorlanControl::creditText)
        .Field("moveStick", &VorlanControl::moveStick)
        .Field("moveStickNub", &VorlanControl::moveStickNub)
        .Field("shootButton", &VorlanControl::shootButton)
        .Field("specialButton", &VorlanControl::specialButton)
        .Field("traitButton", &VorlanControl::traitButton)
        .Field("switchButton", &VorlanControl::switchButton)
        .Field("gold", &VorlanControl::gold)
        .Field("jumpPS", &VorlanControl::jumpPS)
        .Field("leftShoulder", &VorlanControl::leftShoulder)
        .Field("shieldShoulder", &VorlanControl::shieldShoulder)
        .Field("hipBoneRotation", &VorlanControl::hipBoneRotation)
        .Field("anim", &VorlanControl::anim)
        .Field("dustParticleSystem", &VorlanControl::dustParticleSystem)
        .Field("thrusters", &VorlanControl::thrusters)
        .Field("zoomBars", &VorlanControl::zoomBars)
        .Op("ApplyDamage", &VorlanControl::ApplyDamage)
        .Op("ApplyHover", &VorlanControl::ApplyHover)
        .Op("AddCredits", &VorlanControl::AddCredits)
        .Op("SetNewFloor", &VorlanControl::SetNewFloor)
        .Op("FinishAnubis", &VorlanControl::FinishAnubis)
        .Op("DrawGun", &VorlanControl::DrawGun)
        .Op("ChangeGun", &VorlanControl::ChangeGun)
        .Op("CurvedTextOverride", &VorlanControl::CurvedTextOverride)
        .Op("ResetColor", &VorlanControl::ResetColor)
        .Op("LoadGarage", &VorlanControl::LoadGarage)
        .Op("RestartLevelCheck", &VorlanControl::RestartLevelCheck)
        .RoutineOp("Death", &VorlanControl::Death)
        .RoutineOp("Die_Continue", &VorlanControl::Die_Continue)
        .RoutineOp("GameOverNo", &VorlanControl::GameOverNo);

}  // namespace vorlan
