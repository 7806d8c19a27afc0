/*
 * Plays a scene's list of takes by driving the mech's horizontal speed and animator, then gives
 * control back to NormalState. The constructor stops the mech and may put enemies away;
 * OnStateEnter starts one DoTake routine, which calls Begin for a take and waits out its time,
 * while Tick repeats the walking speed through Walk. The routine and Tick share index and takey.
 * Another state may take over during a wait, so control is handed back only while this state is
 * still the mech's current one.
 */
#include "player/Cinematic.h"

#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/physics/Rigidbody2D.h"
#include "player/NormalState.h"
#include "player/VorlanControl.h"

namespace vorlan {

namespace {

// The numbers repeat the values of TakeType, so both must change together.
const bool kTakeNames = [] {
    engine::RegisterEnum<TakeType>({{"GoRight", 0}, {"GoLeft", 1}, {"Stop", 2}});
    return true;
}();

const auto kControllerReg = engine::RegisterType<CinematicController>("CinematicController")
                                .Field("turnOffMusic", &CinematicController::turnOffMusic)
                                .Field("deactivateEnemies", &CinematicController::deactivateEnemies)
                                .Field("takeList", &CinematicController::takeList);
const auto kZoomReg = engine::RegisterType<ZoomBars>("ZoomBars").Field("zoomed", &ZoomBars::zoomed);

// Keeps the vertical speed, so a mech that enters the scene in mid-air goes on falling while it
// walks.
void SetHorizontal(engine::Rigidbody2D* body, float vx) {
    if (body) body->SetVelocity({vx, body->velocity().y});
}

}  // namespace

// ---------------------------------------------------------------- the state

CinematicState::CinematicState(VorlanControl& c) : RoutineState(c) {
    anim = c.anim;
    rb = c.rb;
    mono = c.mono;
    cc = c.cc;
    if (engine::Rigidbody2D* body = rb.get()) body->SetVelocity({0, 0});
    CinematicController* scene = cc.get();
    if (scene && scene->deactivateEnemies) {
        std::vector<engine::Object*> enemies;
        c.world().FindObjectsWithTag("Enemy", enemies);
        // Doors and objects marked DontKillMe stay active. Nothing in this state switches the
        // others on again when the scene ends.
        for (engine::Object* e : enemies)
            if (!e->GetComponent("EDoor") && !e->GetComponent("DontKillMe")) e->SetActive(false);
    }
}

// The takes start once the state is current and knows the floor's speed, so
// a cutscene with nothing to play hands control straight back.
void CinematicState::OnStateEnter() {
    VorlanControl& c = *character;
    rb = c.rb;
    col = c.col;
    moveSpeed = c.moveSpeed;
    // shared_from_this needs a shared_ptr that already owns the state, so this cannot move to the
    // constructor. Without a host no routine can run, and Finish ends the scene at once.
    if (engine::Component* host = mono.get()) host->StartRoutine(DoTake(shared_from_this()));
    else Finish();
}

bool CinematicState::current() const { return character->currentState.get() == this; }

// Clears the jump and hover flags first, as the scene may start in the middle of either and the
// walk would otherwise be animated wrongly.
void CinematicState::Begin(TakeType takeType) {
    takey = takeType;
    engine::Animator* a = anim.get();
    if (a) {
        a->SetBool("isGrounded", true);
        a->SetBool("hasJumped", false);
        a->SetBool("isHovering", false);
    }
    engine::Rigidbody2D* body = rb.get();
    switch (takeType) {
        case TakeType::GoRight:
            if (a) {
                a->SetBool("isWalking", true);
                a->SetFloat("dir", kDirRight);
            }
            SetHorizontal(body, moveSpeed);
            break;
        case TakeType::GoLeft:
            if (a) {
                a->SetBool("isWalking", true);
                a->SetFloat("dir", kDirLeft);
            }
            SetHorizontal(body, -moveSpeed);
            break;
        case TakeType::Stop:
            // Only the first take stands the mech still; a later Stop leaves
            // it moving as the take before did.
            if (index == 0) {
                SetHorizontal(body, 0);
                if (a) a->SetBool("isWalking", false);
            }
            break;
    }
}

// The routine owns the state through self, so index and cc stay valid after a wait even if the
// mech has dropped the state meanwhile. The controller is looked up anew for each take; if it is
// gone, the count is 0 and the scene finishes.
engine::Routine CinematicState::DoTake(std::shared_ptr<CinematicState> self) {
    for (;;) {
        CinematicController* scene = self->cc.get();
        const int count = scene ? static_cast<int>(scene->takeList.size()) : 0;
        if (self->index >= count) break;
        // A copy, because the controller and its list may be gone or changed when the wait ends.
        const CinematicController::Take take = scene->takeList[static_cast<size_t>(self->index)];
        self->Begin(take.takeType);
        // A take of no length (or a broken one) passes at once.
        if (take.timer > 0 && std::isfinite(take.timer)) co_await engine::WaitSeconds(take.timer);
        // Something else took the mech over (a burn, the finish line).
        if (!self->current()) {
            if (ZoomBars* bars = self->character->zoomBars.get()) bars->zoomed = false;
            co_return;
        }
        // Raised only after the wait, so Begin and Walk see the index of the take being played.
        // With Stop, GoRight, Stop the first Stop has index 0 and halts the mech, while the last
        // has index 2 and does not.
        self->index += 1;
    }
    self->Finish();
}

// Repeats Begin's speed each frame, so whatever slowed the mech in between does not last. It must
// treat Stop just as Begin does.
void CinematicState::Walk() {
    engine::Rigidbody2D* body = rb.get();
    switch (takey) {
        case TakeType::GoRight: SetHorizontal(body, moveSpeed); break;
        case TakeType::GoLeft: SetHorizontal(body, -moveSpeed); break;
        case TakeType::Stop:
            if (index == 0) {
                SetHorizontal(body, 0);
                if (engine::Animator* a = anim.get()) a->SetBool("isWalking", false);
            }
            break;
    }
}

void CinematicState::Tick() { Walk(); }

void CinematicState::Finish() {
    VorlanControl& c = *character;
    // Done before the check below, so the bars open again even when another state has taken over;
    // that state is then left in place.
    if (ZoomBars* bars = c.zoomBars.get()) bars->zoomed = false;
    if (!current()) return;
    auto next = std::make_shared<NormalState>(c);
    next->monoParser(c.mono.get());
    c.SetState(next);
}

// ---------------------------------------------------------------- the bars

void ZoomBars::Update() {
    const float dt = engine::Time::deltaTime();
    const engine::Vec3 goal{1, zoomed ? kIn : kOut, 1};
    // Covers a share of the remaining distance each frame, fast at first and then slower. At dt
    // 0.02 the share is 0.1, so a height of 1.1 goes to 1.075 on its way to 0.85.
    transform().SetLocalScale(engine::Vec3::Lerp(transform().localScale(), goal, kEase * dt));
}

}  // namespace vorlan

// Fills a copy and assigns it only at the end, so a failed read leaves out unchanged. Members
// missing from the JSON keep the value out came with; an unknown one is an error. A nested error
// gets the member's name in front, so the message tells where it arose.
bool engine::FieldTraits<vorlan::CinematicController::Take>::Read(const Json& j, vorlan::CinematicController::Take& out,
                                                                  FieldContext& ctx, std::string& err) {
    if (!j.is_object()) {
        err = "expected an object";
        return false;
    }
    vorlan::CinematicController::Take value = out;
    for (const auto& entry : j.items()) {
        const std::string& key = entry.key();
        bool ok = true;
        if (key == "takeType") ok = FieldTraits<vorlan::TakeType>::Read(entry.value(), value.takeType, ctx, err);
        else if (key == "speed") ok = FieldTraits<float>::Read(entry.value(), value.speed, ctx, err);
        else if (key == "timer") ok = FieldTraits<float>::Read(entry.value(), value.timer, ctx, err);
        else {
            err = "unknown member \"" + key + "\"";
            return false;
        }
        if (!ok) {
            err = "\"" + key + "\": " + err;
            return false;
        }
    }
    out = value;
    return true;
}
