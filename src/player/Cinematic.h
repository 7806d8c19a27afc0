#pragma once
// Short in-level cutscenes. A CinematicController on a trigger tagged
// "Cinematic" holds the takes; when the mech walks in, CinematicState plays
// them one after the other (walk right, walk left, stand) and then hands
// control back. ZoomBars slides the letterbox bars in and out.
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "player/State.h"

namespace engine {
class Rigidbody2D;
class CapsuleCollider2D;
class Animator;
}  // namespace engine

namespace vorlan {

enum class TakeType : int { GoRight = 0, GoLeft = 1, Stop = 2 };

class CinematicController : public engine::Component {
public:
    struct Take {
        TakeType takeType = TakeType::Stop;
        float speed = 0;  // carried only: the mech walks at its floor's speed
        float timer = 0;  // seconds
        Take() = default;
        Take(TakeType t, float s, float time) : takeType(t), speed(s), timer(time) {}
    };

    bool turnOffMusic = false;
    bool deactivateEnemies = false;
    std::vector<Take> takeList;
};

class CinematicState : public RoutineState, public std::enable_shared_from_this<CinematicState> {
public:
    explicit CinematicState(VorlanControl& character);

    void Tick() override;
    void FixedTick() override {}
    void LateTick() override {}
    void OnStateEnter() override;
    std::string_view Name() const override { return "CinematicState"; }

    // Plays the takes from `index` on; one routine for the whole list, so
    // takes of no length pass in the same frame.
    static engine::Routine DoTake(std::shared_ptr<CinematicState> self);
    void Finish();

    engine::Ref<engine::Rigidbody2D> rb;
    engine::Ref<engine::CapsuleCollider2D> col;
    engine::Ref<CinematicController> cc;
    float moveSpeed = 0;
    int index = 0;
    engine::Ref<engine::Animator> anim;
    TakeType takey = TakeType::Stop;

    static constexpr float kDirRight = 1.2f, kDirLeft = -1.4f;

private:
    void Begin(TakeType takeType);
    void Walk();
    bool current() const;
};

// On the letterbox bars: their height eases in (0.85) while zoomed and out
// (1.1) otherwise.
class ZoomBars : public engine::Component {
public:
    bool zoomed = false;

    static constexpr float kIn = 0.85f, kOut = 1.1f, kEase = 5;

    void Update() override;
};

}  // namespace vorlan

template <>
struct engine::FieldTraits<vorlan::CinematicController::Take> {
    static constexpr bool kHasRefs = false;
    static const char* Name() { return "Take"; }
    static bool Read(const Json& j, vorlan::CinematicController::Take& out, FieldContext& ctx, std::string& err);
};
