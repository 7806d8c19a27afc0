/*
 * Runs a boss made of segments, each carrying a pod that turns its segment step by step. A pod
 * cycles from Turn to EndTurn, and at the front it opens to fire and shoots before turning on.
 * HurtAction takes a shot pod out, raises the drill's dieds and calls DiedsUp, which speeds up the
 * pods and at last starts Explode. PlayerDied rewinds the fight unless the drill is already dead.
 * Startt must run before a pod's other methods, as it fills the references and the angle they use.
 */
#include "bosses/DrillBoss.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "bosses/DrillMissile.h"
#include "common/GVars.h"
#include "enemies/EnemyHealth.h"
#include "enemies/EnemyPools.h"
#include "enemies/IsVisible.h"
#include "enemies/WalkerLink.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/core/Registry.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"

namespace vorlan {

using engine::Vec3;

namespace {
const auto regDrill = engine::RegisterType<DrillBoss>("DrillBoss")
                          .Field("dieds", &DrillBoss::dieds)
                          .Field("CameraStopper", &DrillBoss::CameraStopper)
                          .Field("explosions", &DrillBoss::explosions)
                          .Field("lavaSplash", &DrillBoss::lavaSplash)
                          .Op("DiedsUp", &DrillBoss::DiedsUp)
                          .Op("PlayerDied", &DrillBoss::PlayerDied)
                          .Op("TurnOnAnims", &DrillBoss::TurnOnAnims)
                          .Op("ScreenShake", &DrillBoss::ScreenShake);

const auto regPod = engine::RegisterType<Lava_Mid_Piece>("Lava_Mid_Piece")
                        .Field("multiplier", &Lava_Mid_Piece::multiplier)
                        .Field("rands", &Lava_Mid_Piece::rands)
                        .Field("missile", &Lava_Mid_Piece::missile)
                        .Op("Startt", &Lava_Mid_Piece::Startt)
                        .Op("Turn", &Lava_Mid_Piece::Turn)
                        .Op("Shoot", &Lava_Mid_Piece::Shoot)
                        .Op("Die", &Lava_Mid_Piece::Die)
                        .Op("EndTurn", &Lava_Mid_Piece::EndTurn)
                        .Op("HurtAction", &Lava_Mid_Piece::HurtAction);

constexpr const char* kTurnState = "Lava_Mid_Turn";

// The pods under the drill, the put-away ones too.
std::vector<Lava_Mid_Piece*> PodsOf(const engine::Object& drill) {
    std::vector<Lava_Mid_Piece*> pods;
    drill.GetComponentsInChildren(pods, true);
    return pods;
}

// 0 to 5, from the generator's high bits (its integer draw leans on the low ones).
int RandomStep() {
    // The draw times 6 is cut to a whole number, so 0.5 gives 3; the cap keeps a draw of exactly 1
    // from giving 6.
    return std::min(5, static_cast<int>(engine::Random::value() * 6));
}

// Passes null through, so calls can be nested without a check at each level.
engine::Transform* FirstChild(engine::Transform* t) {
    return t && t->childCount() > 0 ? t->GetChild(0) : nullptr;
}
}  // namespace

// ---------------------------------------------------------------- the drill

void DrillBoss::OnEnable() {
    if (engine::ParticleSystem* p = lavaSplash.get()) p->Play();
    StartRoutine(StartPods());
}

// A frame later, so every pod's health has started (full) before a pod
// closes it at the back.
engine::Routine DrillBoss::StartPods() {
    co_await engine::NextFrame{};
    for (Lava_Mid_Piece* pod : PodsOf(gameObject()))
        if (pod->gameObject().activeInHierarchy()) pod->Startt();
}

// Expects dieds to have been raised by one just before. The equality test applies the faster
// multiplier at exactly that count, and dead keeps Explode from starting twice.
void DrillBoss::DiedsUp() {
    if (dieds == kFasterAfter)
        for (Lava_Mid_Piece* pod : PodsOf(gameObject())) pod->multiplier = kFasterMultiplier;
    if (dieds >= kDeadAfter && !dead) {
        dead = true;
        StartRoutine(Explode());
    }
}

// Lights the first inactive child of the chain after each wait. With three inactive children,
// three waits light one each, and a fourth finds none and lets the drill fall; without a chain it
// falls after one wait.
engine::Routine DrillBoss::Explode() {
    engine::Transform* chain = explosions ? &explosions.get()->transform() : nullptr;
    for (;;) {
        co_await engine::WaitSeconds(kExplodeEvery);
        engine::Transform* next = nullptr;
        if (chain)
            for (engine::Transform* c : chain->children())
                if (!c->gameObject().activeSelf()) {
                    next = c;
                    break;
                }
        if (!next) break;
        next->gameObject().SetActive(true);
    }
    if (IsVisible* zone = CameraStopper.get()) zone->UnTrigger();
    // The segments are the first kSegments children; the smaller count guards against a drill with
    // fewer.
    const int n = std::min(kSegments, static_cast<int>(transform().childCount()));
    for (int i = 0; i < n; ++i) transform().GetChild(i)->gameObject().SetActive(false);
    if (auto* a = GetComponent<engine::Animator>()) a->Play("Drill_Fall", -1, 0);
    fallen_ = true;
}

// Adds kShake only while the trauma is below it, so the result stays under twice kShake.
void DrillBoss::ScreenShake() { GVars::trauma = GVars::trauma < kShake ? GVars::trauma + kShake : kShake; }

void DrillBoss::TurnOnAnims() {
    std::vector<engine::Animator*> anims;
    gameObject().GetComponentsInChildren(anims, true);
    for (engine::Animator* a : anims) a->SetEnabled(true);
}

void DrillBoss::PlayerDied() {
    if (!dead) {
        dieds = 0;
        const int n = std::min(kSegments, static_cast<int>(transform().childCount()));
        // Die switched the shot pods off; they must be active again before the search below, which
        // leaves inactive ones out.
        for (int i = 0; i < n; ++i)
            if (engine::Transform* pod = FirstChild(transform().GetChild(i))) pod->gameObject().SetActive(true);
        std::vector<EnemyHealth*> healths;
        gameObject().GetComponentsInChildren(healths, true);
        // Refilled before dead is cleared, since HurtAction would take out a pod that is not dead
        // but has no health.
        for (EnemyHealth* h : healths) h->health = h->maxHealth;
        std::vector<Lava_Mid_Piece*> pods;
        world().FindObjectsOfType(pods, false);
        for (Lava_Mid_Piece* pod : pods) {
            // Startt does not touch this flag, and EndTurn would stop the cycle of a pod still
            // marked dead.
            pod->dead = false;
            pod->Startt();
        }
        std::vector<DrillMissile*> missiles;
        world().FindObjectsOfType(missiles, true);
        for (DrillMissile* m : missiles) world().Destroy(&m->gameObject());
    }
    TurnOnAnims();
}

std::string DrillBoss::ReportedState() const {
    // Tested first because dead stays set after the fall.
    if (fallen_) return "fallen";
    if (dead) return "exploding";
    // Which pods are open to fire (segment numbers), so a run shows where to shoot.
    std::string open;
    const int n = std::min(kSegments, static_cast<int>(transform().childCount()));
    for (int i = 0; i < n; ++i) {
        engine::Transform* pod = FirstChild(transform().GetChild(i));
        const EnemyHealth* h = pod ? pod->gameObject().GetComponent<EnemyHealth>() : nullptr;
        // Each number brings its own leading space, so open segments 0 and 3 read "fighting, open:
        // 0 3".
        if (h && h->enabled() && h->health > 0) open += " " + std::to_string(i);
    }
    return open.empty() ? "fighting" : "fighting, open:" + open;
}

// ---------------------------------------------------------------- a pod

bool Lava_Mid_Piece::FacingFront() const { return angle_ <= 1 || angle_ >= 359; }

// Brings the angle into 0 up to 360: -60 becomes 300, and 360 becomes 0. The angle is kept in
// angle_ and not read back from the transform, whose Euler angles may come back in another form.
void Lava_Mid_Piece::SetSegmentAngle(float deg) {
    angle_ = std::fmod(deg, 360.0f);
    if (angle_ < 0) angle_ += 360;
    // Rounding may leave a full turn just short of 360; taken as 0, it does not carry into later
    // steps.
    if (angle_ >= 359.999f) angle_ = 0;
    engine::Transform* seg = transform().parent();
    if (!seg) return;
    const Vec3 e = seg->localEulerAngles();
    seg->SetLocalEulerAngles({e.x, angle_, e.z});
}

float Lava_Mid_Piece::Draw() const { return engine::Random::Range(rands.x, rands.y); }

// Hides the pod without deactivating it, so its pending calls and its sound can go on.
void Lava_Mid_Piece::ShowParts(bool on) {
    if (auto* box = GetComponent<engine::BoxCollider2D>()) box->SetEnabled(on);
    std::vector<engine::Renderer*> rends;
    gameObject().GetComponentsInChildren(rends, true);
    for (engine::Renderer* r : rends) r->SetEnabled(on);
}

// Arrived at the front: open to fire, shoot at 1 s, turn away at 2 s.
void Lava_Mid_Piece::Front() {
    Invoke("Turn", kFrontTime);
    Invoke("Shoot", kShootAfter);
    // This is the wait for the next closed position, used by EndTurn, not for the two calls above.
    rand = Draw() * multiplier;
}

// Serves both the first start and a restart after the mech's death. The pod's parent is its
// segment and the segment's parent the drill; the gun end is three first children down.
void Lava_Mid_Piece::Startt() {
    anim = GetComponent<engine::Animator>();
    eh = GetComponent<EnemyHealth>();
    engine::Transform* seg = transform().parent();
    drillBoss = seg && seg->parent() ? seg->parent()->gameObject().GetComponent<DrillBoss>() : nullptr;
    if (engine::Transform* g = FirstChild(FirstChild(FirstChild(&transform())))) gunEnd = &g->gameObject();
    rand = Draw();
    // A restart drops what the last round had pending.
    CancelInvoke();
    if (engine::Animator* a = anim.get()) a->Play("Idle", -1, 0);
    transform().SetLocalEulerAngles({0, 0, 0});
    SetSegmentAngle(kStep * static_cast<float>(RandomStep()));
    if (FacingFront()) {
        Front();
        // Opens without looking at the health, so the caller must see that it is full.
        if (EnemyHealth* h = eh.get()) h->SetEnabled(true);
    } else {
        if (EnemyHealth* h = eh.get()) h->SetEnabled(false);
        Invoke("Turn", rand);
    }
    ShowParts(true);
}

// Only plays the clip; the segment's angle changes in EndTurn.
void Lava_Mid_Piece::Turn() {
    if (engine::Animator* a = anim.get()) a->Play(kTurnState, -1, 0);
}

void Lava_Mid_Piece::EndTurn() {
    // Returning here schedules no further Turn, so the pod rests until Startt runs again.
    if (dead || WalkerLink::Health() <= 0) return;
    // The clip turned the pod itself through the step; the segment takes it over.
    transform().SetLocalEulerAngles({0, 0, 0});
    if (engine::Animator* a = anim.get()) a->Play("Idle", -1, 0);
    SetSegmentAngle(angle_ + kStep);
    if (FacingFront()) {
        Front();
        if (EnemyHealth* h = eh.get(); h && h->health > 0) h->SetEnabled(true);
    } else {
        // Turned away from the front: closed again.
        if (EnemyHealth* h = eh.get()) h->SetEnabled(false);
        // Uses the wait drawn earlier, then draws the next, so a changed multiplier is felt one
        // wait late.
        Invoke("Turn", rand);
        rand = Draw() * multiplier;
    }
}

void Lava_Mid_Piece::Update() {
    engine::Animator* a = anim.get();
    // Open already during the last step toward the front, so a quick shot counts.
    if (a && a->IsInState(kTurnState) && std::fabs(angle_ - 300) < 0.01f)
        if (EnemyHealth* h = eh.get(); h && !dead) h->SetEnabled(true);
    // Capped at 1, so a long frame lands on full size instead of overshooting it.
    const float t = std::min(1.0f, kScaleEase * engine::Time::deltaTime());
    transform().SetLocalScale(Vec3::Lerp(transform().localScale(), {1, 1, 1}, t));
}

void Lava_Mid_Piece::Shoot() {
    if (WalkerLink::Health() <= 0) return;
    engine::Object* g = gunEnd.get();
    // Without a gun end the missile leaves from the pod itself.
    const Vec3 at = g ? g->transform().position() : transform().position();
    if (missile) world().Instantiate(missile, {at.x, at.y, 0}, engine::Quat::Identity());
    // A jolt in size with each shot, which Update eases back to 1.
    transform().SetLocalScale({kShotScale, kShotScale, kShotScale});
}

void Lava_Mid_Piece::HurtAction() {
    EnemyHealth* h = eh.get();
    if (!h || h->health > 0 || dead) return;
    dead = true;
    h->SetEnabled(false);
    // A pod shot at the front still has both calls pending; left alone, it would fire after its
    // death.
    CancelInvoke("Turn");
    CancelInvoke("Shoot");
    engine::Object* boom = EnemyPools::Take("NormalExplosion");
    WalkerLink::AddSpecial(kSpecial);
    if (auto* a = GetComponent<engine::AudioSource>()) a->Play();
    if (boom) {
        const Vec3 p = transform().position();
        // Placed before it is activated, so it does not start at the spot of its last use.
        boom->transform().SetPositionAndRotation({p.x - 1, p.y, p.z}, engine::Quat::Euler(0, 0, 90));
        boom->SetActive(true);
        GVars::trauma = GVars::trauma < kShakeBelow ? GVars::trauma + kShake : kShake;
    }
    // Hidden but still active until Die, so the sound started above can play.
    ShowParts(false);
    Invoke("Die", kDieAfter);
    if (DrillBoss* d = drillBoss.get()) {
        // Counted before the call, because DiedsUp reads the new total.
        d->dieds += 1;
        d->DiedsUp();
    }
}

// Switched off, not destroyed, so PlayerDied can bring the pod back.
void Lava_Mid_Piece::Die() { gameObject().SetActive(false); }

}  // namespace vorlan
