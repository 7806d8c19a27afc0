#pragma once
// The opening and closing cutscenes and the hard-mode banner. A cutscene is a
// row of shots: each shot has its own camera object (active only while the
// shot runs) and a black cover in front of it that opens at the start and
// closes at the end; the caption follows the cover of the shot on screen.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/core/Routine.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/UiCall.h"

namespace engine {
class AudioSource;
class RectTransform;
class ShapeRenderer;
class Text;
}  // namespace engine

namespace vorlan {

class Menu_Buttons;

// The caption under the shots: the text of the shot whose camera is active,
// as opaque as that shot's black cover is clear. Its parent's backing image
// shows only while the caption can be seen.
class CutsceneTextAlpha : public engine::Component {
public:
    std::vector<std::string> texts;              // one per shot
    std::vector<engine::ObjectRef> camTransforms;  // one camera object per shot
    std::vector<engine::Ref<engine::ShapeRenderer>> blacks;  // one cover per shot
    engine::Ref<engine::Text> text;              // own

    static constexpr float kShownAbove = 0.01f;

    void Awake() override;
    void Update() override;
    // The caption as the player reads it now; empty while it is hidden.
    std::string shownText() const;
    float opacity() const;
};

// The skip button of either cutscene, beside a Menu_Buttons.
class PrologueSkip : public engine::Component, public engine::PointerHandler {
public:
    engine::Ref<Menu_Buttons> mb;
    bool epilogue = false;

    void Awake() override;
    void OnPointerClick(const engine::PointerEventData&) override { Click(); }
    void Click();

private:
    bool clicked_ = false;  // a second click would queue a second load
};

// The opening cutscene's way out: fading its music, then the mech choice.
class FinishIntroCutscene : public engine::Component {
public:
    bool fadeMusic = false;
    engine::Ref<engine::AudioSource> aS;

    void EnableFadeMusic();
    void GoToNext();
    void Update() override;

private:
    bool leaving_ = false;
};

// At the end of the closing cutscene: fade, then the credits.
class LoadCreditsScene : public engine::Component {
public:
    static constexpr float kDelay = 1;
    void OnEnable() override;
    void LoadCreditsS();

private:
    bool started_ = false;
};

// The banner that says once that hard mode is open: it drops in from above
// the top edge, stays 4 s and leaves.
class HardModeUnlocked : public engine::Component {
public:
    engine::Ref<engine::RectTransform> rect;  // own
    bool move = false;

    static constexpr float kShowFor = 4;
    static constexpr float kEase = 10;  // per second
    static inline const engine::Vec2 kShown{0, 0}, kAway{0, 50};

    void Awake() override;
    void Update() override;
    void Play();

private:
    engine::Routine Show();
    engine::RoutineHandle showing_;
};

// Our sequencer of the shots: one shot at a time is active, each for its
// duration; its cover (`blacks`, one per shot) opens over `fadeTime` at the
// start and closes over `fadeTime` at the end. `onMusicFade` runs
// `musicFadeBefore` seconds before the last shot ends; when it ends, `onEnd`
// runs and `activateAtEnd` is switched on.
class CutsceneShots : public engine::Component {
public:
    std::vector<engine::ObjectRef> shots;
    std::vector<float> durations;
    std::vector<engine::Ref<engine::ShapeRenderer>> blacks;
    float fadeTime = 1;
    float musicFadeBefore = 3;
    std::vector<engine::UiCall> onMusicFade;
    std::vector<engine::UiCall> onEnd;
    engine::ObjectRef activateAtEnd;
    float timer = 0;

    void Awake() override;
    void Update() override;
    int shot() const { return shot_; }
    float length() const;
    bool ended() const { return ended_; }

private:
    void Show(int i);
    void Cover(int i, float alpha);
    int shot_ = -1;
    bool musicFaded_ = false, ended_ = false;
};

// Moves its object from `from` to `to` over `duration` seconds (eased), from
// each time it is enabled: a shot's camera move.
class ShotMove : public engine::Component {
public:
    engine::Vec3 from, to;
    float fromRoll = 0, toRoll = 0;  // degrees about the view axis
    float duration = 6;
    float timer = 0;

    void OnEnable() override;
    void Update() override;

private:
    void Place();
};

// A slow swell of its object's size: fires, glows and beacons in the shots.
class ShotPulse : public engine::Component {
public:
    float amount = 0.3f;  // of the size it starts at
    float speed = 3;      // radians per second
    float phase = 0;

    void Awake() override;
    void Update() override;

private:
    engine::Vec3 base_{1, 1, 1};
    float t_ = 0;
};

// Sets a mech's animated rig (the Animator on its object) going in a shot:
// walking from the start of the shot and, from `liftOffAt` seconds on (when
// not below 0), off the ground on its thrusters.
class ShotGait : public engine::Component {
public:
    bool walking = true;
    float liftOffAt = -1;
    float timer = 0;

    void OnEnable() override;
    void Update() override;

private:
    void Pose();
};

// Keeps its object only for the mech the story is about ("Behemoth" or
// "Phoenix"; empty: either) and hard mode (-1 either, 0 off, 1 on).
class StoryVariant : public engine::Component {
public:
    std::string vorlanType;
    int hardMode = -1;
    void Awake() override;
};

// Replaces one shot's caption for the mech the story is about and hard mode.
class CaptionVariant : public engine::Component {
public:
    engine::Ref<CutsceneTextAlpha> captions;
    int shot = 0;
    std::string text;
    std::string vorlanType;
    int hardMode = -1;
    void Awake() override;
};

// While this scene runs, the menu music carried from the title is held (its
// source paused), so the scene's own music plays alone; it plays on after.
class HoldCarriedMusic : public engine::Component {
public:
    void Start() override;
    void OnDestroy() override;

private:
    engine::ObjectRef held_;
};

// "Behemoth" or "Phoenix": the stored mech as the story draws it (the Fenrir
// is drawn as the Behemoth, as the level start does).
std::string StoryMech();
// Whether a variant with these conditions belongs to the stored mech and mode.
bool StoryMatches(const std::string& vorlanType, int hardMode);

}  // namespace vorlan
