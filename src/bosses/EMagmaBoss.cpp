/*
 * Runs a boss as a chain of routines: ChooseState idles, draws an attack and starts its routine,
 * and each attack ends by starting ChooseState again. The boulder's release and the swipe's hitbox
 * are not timed by these routines but switched through registered ops. HitByRock breaks the chain
 * with StopAllRoutines and takes it up again after a stun. HurtAction breaks it for good at zero
 * health, starts the explosions and lets Update slide a rock to its final place.
 */
#include "bosses/EMagmaBoss.h"

#include <algorithm>
#include <cmath>

#include "common/GVars.h"
#include "enemies/Boulder.h"
#include "enemies/EnemyHealth.h"
#include "enemies/IsVisible.h"
#include "enemies/PlayerLink.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/core/Registry.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "presentation/MusicManager.h"

namespace vorlan {

using engine::Vec3;
using BS = EMagmaBoss::BossStates;

namespace {
const bool kEnum = [] {
    engine::RegisterEnum<BS>({{"rise", 0}, {"wait", 1}, {"groundPound", 2}, {"pickUpRock", 3}, {"swipe", 4},
                              {"hitByRock", 5}});
    return true;
}();

const auto reg = engine::RegisterType<EMagmaBoss>("EMagmaBoss")
                     .Field("createdStalactite", &EMagmaBoss::createdStalactite)
                     .Field("boulder", &EMagmaBoss::boulder)
                     .Field("swipeHitbox", &EMagmaBoss::swipeHitbox)
                     .Field("rockPosition", &EMagmaBoss::rockPosition)
                     .Field("fakeRock", &EMagmaBoss::fakeRock)
                     .Field("CameraStopper", &EMagmaBoss::CameraStopper)
                     .Field("explosions", &EMagmaBoss::explosions)
                     .Field("stal1", &EMagmaBoss::stal1)
                     .Field("stal2", &EMagmaBoss::stal2)
                     .Field("rand", &EMagmaBoss::rand)
                     .Field("cinemaFinish", &EMagmaBoss::cinemaFinish)
                     .Field("otherRock", &EMagmaBoss::otherRock)
                     .Field("dieRoar", &EMagmaBoss::dieRoar)
                     .Field("victory", &EMagmaBoss::victory)
                     .Field("magmaWallHit", &EMagmaBoss::magmaWallHit)
                     .Op("HitByRock", &EMagmaBoss::HitByRock)
                     .Op("HurtAction", &EMagmaBoss::HurtAction)
                     .Op("EnableSwipeHitbox", &EMagmaBoss::EnableSwipeHitbox)
                     .Op("DisableSwipeHitbox", &EMagmaBoss::DisableSwipeHitbox)
                     .Op("RELEASEROCK", &EMagmaBoss::RELEASEROCK)
                     .Op("CameraFinish", &EMagmaBoss::CameraFinish)
                     .Op("Explode", &EMagmaBoss::StartExplode);

// An integer in [min, max), from the generator's high bits (its integer draw
// leans on the low ones).
int Draw(int min, int max) {
    // The fraction is cut off: Draw(2, 5) with a value of 0.5 gives 2 + 1 = 3.
    const int n = min + static_cast<int>(engine::Random::value() * static_cast<float>(max - min));
    // A value of exactly 1 would give max itself, 5 in that example, so the result is held at 4.
    return std::min(n, max - 1);
}

engine::Transform* Of(const engine::ObjectRef& r) {
    engine::Object* o = r.get();
    return o ? &o->transform() : nullptr;
}

void Show(const engine::ObjectRef& r, bool on) {
    if (engine::Object* o = r.get()) o->SetActive(on);
}

const char* StateName(BS s) {
    switch (s) {
        case BS::rise: return "rise";
        case BS::wait: return "wait";
        case BS::groundPound: return "groundPound";
        case BS::pickUpRock: return "pickUpRock";
        case BS::swipe: return "swipe";
        case BS::hitByRock: return "hitByRock";
    }
    return "?";
}
}  // namespace

void EMagmaBoss::Start() {
    (void)kEnum;
    if (engine::Transform* m = PlayerLink::Mech()) player = &m->gameObject();
    Show(fakeRock, false);
    anim = GetComponent<engine::Animator>();
    eh = GetComponent<EnemyHealth>();
    // Started last, because ChooseState uses anim as soon as it runs.
    StartRoutine(ChooseState());
}

engine::Routine EMagmaBoss::ChooseState() {
    myState = BS::wait;
    // The start time of 0 plays the clip from its beginning even if it is already running.
    if (engine::Animator* a = anim.get()) a->Play("Idle", -1, 0);
    co_await engine::WaitSeconds(kIdle);
    const int n = GenerateRandomNumber();
    // The draw gives 2, 3 or 4, which are the enum's values for the three attacks, so the cast
    // needs no table.
    myState = static_cast<BS>(n);
    StartAttack(n);
}

void EMagmaBoss::StartAttack(int n) {
    // Another number would start nothing, and since the attack is what starts the next
    // ChooseState, the boss would then stay idle.
    if (n == 4) StartRoutine(Swipe());
    else if (n == 3) StartRoutine(PickUpRock());
    else if (n == 2) StartRoutine(GroundPound());
}

int EMagmaBoss::GenerateRandomNumber() {
    int n = Draw(2, 5);
    while (n == rand) n = Draw(2, 5);
    rand = n;
    return n;
}

engine::Routine EMagmaBoss::GroundPound() {
    if (engine::Animator* a = anim.get()) a->Play("SlamWall", -1, 0);
    // Sound, shake and falling rocks wait for the moment in the clip when the slam lands.
    co_await engine::WaitSeconds(kSlamHit);
    if (engine::AudioSource* s = magmaWallHit.get()) s->Play();
    GVars::trauma += kSlamTrauma;
    const int first = Draw(0, 2);
    for (int i = 0; i < kDrops; ++i) {
        // The drops alternate between the two points: with first = 1 the arguments run 1, 0, 1, 0,
        // which means stal2, stal1, stal2, stal1.
        CreateStals((first + i) % 2);
        // No pause follows the last drop; the boss goes straight on to ChooseState.
        if (i < kDrops - 1) co_await engine::WaitSeconds(kDropEvery);
    }
    StartRoutine(ChooseState());
}

void EMagmaBoss::CreateStals(int r) {
    engine::Transform* point = Of(r != 0 ? stal2 : stal1);
    if (!point || !createdStalactite) return;
    // The random shift is along x only, so the rocks fall from one height but not from one spot.
    const Vec3 at = point->position() + Vec3{engine::Random::Range(-kDropSpread, kDropSpread), 0, 0};
    world().Instantiate(createdStalactite, at, engine::Quat::Identity());
}

engine::Routine EMagmaBoss::PickUpRock() {
    if (engine::Animator* a = anim.get()) a->Play("RockThrow_", -1, 0);
    // This routine only shows the rock in hand and keeps time. The boulder itself is made by
    // RELEASEROCK, which also hides this one.
    Show(fakeRock, true);
    co_await engine::WaitSeconds(kThrowWindUp);
    co_await engine::WaitSeconds(kThrowRest);
    StartRoutine(ChooseState());
}

void EMagmaBoss::RELEASEROCK() {
    engine::Transform* from = Of(rockPosition);
    if (!from || !boulder) return;
    engine::Object* rock = world().Instantiate(boulder, from->position(), engine::Quat::Identity());
    if (!rock) return;
    auto* b = rock->GetComponent<Boulder>();
    auto* own = GetComponent<engine::BoxCollider2D>();
    if (b) b->bossCollider = engine::ComponentRefBase(own);
    // At once, not at the boulder's first frame: it leaves from inside the beast.
    if (auto* circle = rock->GetComponent<engine::CircleCollider2D>(); circle && own)
        engine::Physics2D::IgnoreCollision(circle, own);
    engine::Object* p = player.get();
    // Covers a mech that was not yet there when Start looked for it.
    if (!p)
        if (engine::Transform* m = PlayerLink::Mech()) p = &m->gameObject();
    if (p) {
        Vec3 d = p->transform().position() - from->position();
        const float len = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
        // A unit direction makes the throw equally strong at each distance. Any gap in z takes its
        // share of that length, which the 2D impulse then leaves out. At zero distance d stays
        // zero and gives no push.
        if (len > 0) d = d * (1 / len);
        if (auto* body = rock->GetComponent<engine::Rigidbody2D>())
            body->AddForce(engine::Vec2{d.x, d.y} * kThrowImpulse, engine::ForceMode2D::Impulse);
    }
    if (b) b->damage = kBoulderDamage;
    Show(fakeRock, false);
}

engine::Routine EMagmaBoss::Swipe() {
    if (engine::Animator* a = anim.get()) a->Play("Swiping_", -1, 0);
    // Only the length of the attack is kept here; the hitbox is switched by EnableSwipeHitbox and
    // DisableSwipeHitbox.
    co_await engine::WaitSeconds(kSwipeTime);
    StartRoutine(ChooseState());
}

void EMagmaBoss::EnableSwipeHitbox() { Show(swipeHitbox, true); }
void EMagmaBoss::DisableSwipeHitbox() { Show(swipeHitbox, false); }

void EMagmaBoss::HitByRock() {
    EnemyHealth* h = eh.get();
    if (!h) return;
    h->ApplyDamage(kRockHit);
    // A killing hit must not go on to the stun, whose clip and restart of the chain would work
    // against the death in HurtAction.
    if (h->health <= 0) return;
    // Ends the attack under way, or the wait of an earlier stun, so a second rock starts the full
    // stun again. Without this the old routine would also reach ChooseState, and two chains would
    // run side by side.
    StopAllRoutines();
    // A swipe or a throw cut short leaves nothing out.
    Show(swipeHitbox, false);
    Show(fakeRock, false);
    if (engine::Animator* a = anim.get()) {
        a->Play("Stunned_", -1, 0);
        a->SetBool("stunned", true);
    }
    // Kept apart from myState, which still names the attack that was cut short; ReportedState
    // shows the two together.
    stunned_ = true;
    StartRoutine(HitByRockCR());
}

engine::Routine EMagmaBoss::HitByRockCR() {
    co_await engine::WaitSeconds(kStun);
    if (engine::Animator* a = anim.get()) a->SetBool("stunned", false);
    stunned_ = false;
    StartRoutine(ChooseState());
}

void EMagmaBoss::HurtAction() {
    if (dead) return;
    // A hit may come before Start has filled the handle.
    if (!eh) eh = GetComponent<EnemyHealth>();
    EnemyHealth* h = eh.get();
    if (!h || h->health > 0) return;
    if (MusicManager* music = MusicManager::_instance; music && !victory.empty()) {
        music->LoadNewMusic(victory, true);
        if (engine::AudioSource* src = music->aS.get()) src->loop = false;
    }
    if (auto* voice = GetComponent<engine::AudioSource>(); voice && !dieRoar.empty()) voice->PlayOneShot(dieRoar);
    if (auto* box = GetComponent<engine::BoxCollider2D>()) box->SetEnabled(false);
    dead = true;
    // Has to come before StartExplode, since it would stop the Explode routine as well. It also
    // ends any stun or attack that would lead back to ChooseState.
    StopAllRoutines();
    Show(swipeHitbox, false);
    Show(fakeRock, false);
    stunned_ = false;
    if (engine::Animator* a = anim.get()) {
        a->SetBool("stunned", false);
        a->Play("Death", -1, 0);
    }
    StartExplode();
    if (IsVisible* zone = CameraStopper.get()) zone->UnTrigger();
    // From now on Update moves the other rock; until then it returns at once.
    otherRockMove = true;
    Invoke("CameraFinish", kFinishAfter);
}

void EMagmaBoss::StartExplode() { StartRoutine(Explode()); }

engine::Routine EMagmaBoss::Explode() {
    engine::Transform* chain = Of(explosions);
    for (;;) {
        co_await engine::WaitSeconds(kExplodeEvery);
        engine::Transform* next = nullptr;
        if (chain)
            for (engine::Transform* c : chain->children())
                if (!c->gameObject().activeInHierarchy()) {
                    next = c;
                    break;
                }
        if (!next) co_return;
        next->gameObject().SetActive(true);
    }
}

void EMagmaBoss::CameraFinish() {
    engine::Transform* end = Of(cinemaFinish);
    engine::Transform* m = PlayerLink::Mech();
    if (end && m) end->SetPosition(m->position());
}

void EMagmaBoss::Update() {
    if (!otherRockMove) return;
    engine::Transform* rock = Of(otherRock);
    if (!rock) return;
    const Vec3 p = rock->position();
    const Vec3 to{kRockTo.x, kRockTo.y, p.z};
    Vec3 d = to - p;
    const float len = std::sqrt(d.x * d.x + d.y * d.y);
    const float step = kRockSpeed * engine::Time::deltaTime();
    // When the rest of the way is no longer than one step the rock is put exactly on the target.
    // That prevents overshooting, and also a division by zero on the frames after it has arrived.
    // Its own z is kept throughout.
    rock->SetPosition(len <= step ? to : p + d * (step / len));
}

std::string EMagmaBoss::ReportedState() const {
    // Tested first because myState keeps its last value after death.
    if (dead) return "dead";
    std::string s = StateName(myState);
    return stunned_ ? s + ", stunned" : s;
}

}  // namespace vorlan
