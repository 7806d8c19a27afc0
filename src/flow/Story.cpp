/*
 * Runs the story cutscenes and the hard-mode banner. CutsceneShots keeps the clock: it switches
 * one shot object on at a time and sets the alpha of its cover, and the caption takes its text and
 * opacity from the active camera object and that cover. Moves and gaits restart whenever they are
 * enabled, while variants settle once in Awake. The end of the row runs the configured calls and
 * switches on an object; flags keep the skip, the prologue exit and the credits delay from
 * starting twice. The run report reads captions and victory texts from the live world.
 */
#include "flow/Story.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "common/StoredKeys.h"
#include "flow/MenuButtons.h"
#include "flow/SceneFlow.h"
#include "flow/VictoryScreen.h"
#include "platform/anim/Animator.h"
#include "platform/app/RunReport.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "presentation/DontDestroyOL.h"
#include "presentation/Fader.h"

namespace vorlan {

namespace {
const auto regCaption = engine::RegisterType<CutsceneTextAlpha>("CutsceneTextAlpha")
                            .Field("texts", &CutsceneTextAlpha::texts)
                            .Field("camTransforms", &CutsceneTextAlpha::camTransforms)
                            .Field("blacks", &CutsceneTextAlpha::blacks)
                            .Field("text", &CutsceneTextAlpha::text);
const auto regSkip = engine::RegisterType<PrologueSkip>("PrologueSkip")
                         .Field("epilogue", &PrologueSkip::epilogue)
                         .Op("Click", &PrologueSkip::Click);
const auto regFinish = engine::RegisterType<FinishIntroCutscene>("FinishIntroCutscene")
                           .Field("fadeMusic", &FinishIntroCutscene::fadeMusic)
                           .Field("aS", &FinishIntroCutscene::aS)
                           .Op("EnableFadeMusic", &FinishIntroCutscene::EnableFadeMusic)
                           .Op("GoToNext", &FinishIntroCutscene::GoToNext);
const auto regCredits = engine::RegisterType<LoadCreditsScene>("LoadCreditsScene")
                            .Op("LoadCreditsS", &LoadCreditsScene::LoadCreditsS);
const auto regBanner = engine::RegisterType<HardModeUnlocked>("HardModeUnlocked")
                           .Field("move", &HardModeUnlocked::move)
                           .Op("Play", &HardModeUnlocked::Play);
const auto regShots = engine::RegisterType<CutsceneShots>("CutsceneShots")
                          .Field("shots", &CutsceneShots::shots)
                          .Field("durations", &CutsceneShots::durations)
                          .Field("blacks", &CutsceneShots::blacks)
                          .Field("fadeTime", &CutsceneShots::fadeTime)
                          .Field("musicFadeBefore", &CutsceneShots::musicFadeBefore)
                          .Field("onMusicFade", &CutsceneShots::onMusicFade)
                          .Field("onEnd", &CutsceneShots::onEnd)
                          .Field("activateAtEnd", &CutsceneShots::activateAtEnd)
                          .Field("timer", &CutsceneShots::timer);
const auto regMove = engine::RegisterType<ShotMove>("ShotMove")
                         .Field("from", &ShotMove::from)
                         .Field("to", &ShotMove::to)
                         .Field("fromRoll", &ShotMove::fromRoll)
                         .Field("toRoll", &ShotMove::toRoll)
                         .Field("duration", &ShotMove::duration);
const auto regPulse = engine::RegisterType<ShotPulse>("ShotPulse")
                          .Field("amount", &ShotPulse::amount)
                          .Field("speed", &ShotPulse::speed)
                          .Field("phase", &ShotPulse::phase);
const auto regGait = engine::RegisterType<ShotGait>("ShotGait")
                         .Field("walking", &ShotGait::walking)
                         .Field("liftOffAt", &ShotGait::liftOffAt);
const auto regVariant = engine::RegisterType<StoryVariant>("StoryVariant")
                            .Field("vorlanType", &StoryVariant::vorlanType)
                            .Field("hardMode", &StoryVariant::hardMode);
const auto regCaptionVariant = engine::RegisterType<CaptionVariant>("CaptionVariant")
                                   .Field("captions", &CaptionVariant::captions)
                                   .Field("shot", &CaptionVariant::shot)
                                   .Field("text", &CaptionVariant::text)
                                   .Field("vorlanType", &CaptionVariant::vorlanType)
                                   .Field("hardMode", &CaptionVariant::hardMode);
const auto regHold = engine::RegisterType<HoldCarriedMusic>("HoldCarriedMusic");

float Smooth(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// The report's view of the story screens: what the caption and the victory
// screen show while they are up (null while they are not).
nlohmann::json CaptionReport() {
    const engine::World* w = engine::World::Current();
    if (!w) return nullptr;
    std::vector<CutsceneTextAlpha*> all;
    w->FindObjectsOfType(all, false);
    for (const CutsceneTextAlpha* c : all)
        if (std::string s = c->shownText(); !s.empty()) return {{"text", s}, {"alpha", c->opacity()}};
    return nullptr;
}

nlohmann::json VictoryReport() {
    const engine::World* w = engine::World::Current();
    if (!w) return nullptr;
    const VictoryTextManager* v = w->FindObjectOfType<VictoryTextManager>();
    if (!v || !v->gameObject().activeInHierarchy()) return nullptr;
    nlohmann::json texts = nlohmann::json::array();
    std::vector<const engine::Transform*> open{&v->gameObject().transform()};
    while (!open.empty()) {
        const engine::Transform* t = open.back();
        open.pop_back();
        const engine::Object& o = t->gameObject();
        if (!o.activeInHierarchy()) continue;
        if (const auto* text = o.GetComponent<engine::Text>(); text && text->enabled() && !text->text.empty())
            texts.push_back(text->text);
        const auto& kids = t->children();
        // Pushed last to first, so the stack yields the first child and all below it before the
        // second: the texts come in hierarchy order.
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) open.push_back(*it);
    }
    const auto* title = v->levelName.get();
    const auto* credits = v->credits.get();
    return {{"title", title ? nlohmann::json(title->text) : nlohmann::json()},
            {"credits", credits ? nlohmann::json(credits->text) : nlohmann::json()},
            {"texts", texts}};
}

// Only the registering matters, not the value. The functions are handed over uncalled, so each
// looks up the current world when it is asked.
[[maybe_unused]] const bool kStoryReported = [] {
    engine::RunReport::Register("caption", &CaptionReport);
    engine::RunReport::Register("victory", &VictoryReport);
    return true;
}();
}  // namespace

std::string StoryMech() { return keys::VorlanType.Get() == "Phoenix" ? "Phoenix" : "Behemoth"; }

bool StoryMatches(const std::string& vorlanType, int hardMode) {
    if (!vorlanType.empty() && vorlanType != StoryMech()) return false;
    if (hardMode >= 0 && (keys::HardMode.Get() != 0) != (hardMode != 0)) return false;
    return true;
}

// ---------------------------------------------------------------- captions

void CutsceneTextAlpha::Awake() {
    if (!text) text = engine::Ref<engine::Text>(GetComponent<engine::Text>());
}

void CutsceneTextAlpha::Update() {
    engine::Text* t = text.get();
    if (!t) return;
    // The loop does not stop at the first active camera, so with several active the last one wins;
    // with none, the text and alpha stay as they were.
    for (size_t i = 0; i < camTransforms.size(); ++i) {
        const engine::Object* cam = camTransforms[i].get();
        if (!cam || !cam->activeInHierarchy()) continue;
        if (i < texts.size()) t->SetText(texts[i]);
        const engine::ShapeRenderer* black = i < blacks.size() ? blacks[i].get() : nullptr;
        engine::Color c = t->color;
        // A cover at 0.25 gives a caption at 0.75; a shot without a cover gets a fully opaque one.
        c.a = 1 - (black ? black->color.a : 0);
        t->SetColor(c);
    }
    if (engine::Transform* p = transform().parent())
        if (auto* img = p->gameObject().GetComponent<engine::Image>()) img->SetEnabled(t->color.a > kShownAbove);
}

float CutsceneTextAlpha::opacity() const {
    const engine::Text* t = text.get();
    return t ? t->color.a : 0;
}

std::string CutsceneTextAlpha::shownText() const {
    const engine::Text* t = text.get();
    if (!t || !gameObject().activeInHierarchy() || !t->enabled() || t->color.a <= kShownAbove) return {};
    return t->text;
}

// ---------------------------------------------------------------- skip

void PrologueSkip::Awake() { mb = engine::Ref<Menu_Buttons>(GetComponent<Menu_Buttons>()); }

void PrologueSkip::Click() {
    engine::log::Info("clicked");
    if (clicked_) return;
    Menu_Buttons* m = mb.get();
    if (!m) return;
    clicked_ = true;
    if (epilogue)
        m->TOCREDITS();
    else
        m->TOVORLANCHOOSE();
}

// ---------------------------------------------------------------- prologue end

void FinishIntroCutscene::EnableFadeMusic() {
    fadeMusic = true;
    // The title screen takes hasData at 1 as a saved game, so the game counts as begun from the
    // moment the music starts to fade.
    keys::hasData.Set(1);
}

void FinishIntroCutscene::Update() {
    if (!fadeMusic) return;
    keys::hasData.Set(1);
    // The volume loses a share dt of what is left each frame, so it falls steeply at first and
    // then levels off: about 5 % remains after 3 s.
    if (auto* s = aS.get()) s->volume = engine::math::Lerp(s->volume, 0.0f, engine::Time::deltaTime());
}

void FinishIntroCutscene::GoToNext() {
    // Stored here as well, since this can run without the fade ever having been started.
    keys::hasData.Set(1);
    if (leaving_) return;
    // The load is asynchronous, so this object can still be called while it runs; the flag keeps a
    // second load from being queued.
    leaving_ = true;
    world().LoadSceneAsync(scenes::VorlanChoose);
}

// ---------------------------------------------------------------- epilogue end

void LoadCreditsScene::OnEnable() {
    if (started_) return;
    started_ = true;
    if (Fader* f = Fader::_instance) f->Fade();
    // The method is found by this string, so it must match the registered name. The load is set up
    // even when there is no Fader.
    Invoke("LoadCreditsS", kDelay);
}

void LoadCreditsScene::LoadCreditsS() { world().LoadScene(std::string(scenes::CreditsScene)); }

// ---------------------------------------------------------------- banner

void HardModeUnlocked::Awake() {
    rect = engine::Ref<engine::RectTransform>(GetComponent<engine::RectTransform>());
    if (keys::GameFinish.Get() == 1 && keys::ShownHardMode.Get() == 0) {
        Play();
        keys::ShownHardMode.Set(1);
    }
}

void HardModeUnlocked::Play() {
    // A replay restarts the 4 s rather than letting the first run's end cut it short.
    if (IsRoutineRunning(showing_)) StopRoutine(showing_);
    showing_ = StartRoutine(Show());
}

// Only flips move: the sliding is done in Update, so the banner begins to leave at 4 s and is gone
// a little later.
engine::Routine HardModeUnlocked::Show() {
    move = true;
    co_await engine::WaitSeconds{kShowFor};
    move = false;
}

void HardModeUnlocked::Update() {
    if (engine::Input::GetKeyDown(engine::Key::K)) Play();
    if (auto* r = rect.get())
    {
        const engine::Vec2 goal = move ? kShown : kAway;
        const float k = kEase * engine::Time::deltaTime();
        r->anchoredPosition = {engine::math::Lerp(r->anchoredPosition.x, goal.x, k),
                               engine::math::Lerp(r->anchoredPosition.y, goal.y, k)};
    }
}

// ---------------------------------------------------------------- shots

float CutsceneShots::length() const {
    float total = 0;
    for (size_t i = 0; i < shots.size(); ++i) total += i < durations.size() ? durations[i] : 0;
    return total;
}

void CutsceneShots::Awake() {
    for (size_t i = 0; i < shots.size(); ++i)
        if (engine::Object* o = shots[i].get()) o->SetActive(false);
    Show(shots.empty() ? -1 : 0);
}

void CutsceneShots::Show(int i) {
    // Update calls this every frame; without the early return a running shot would go off and on
    // again, which restarts a ShotMove or ShotGait on it.
    if (i == shot_) return;
    if (shot_ >= 0)
        if (engine::Object* o = shots[static_cast<size_t>(shot_)].get()) o->SetActive(false);
    shot_ = i;
    if (i >= 0)
        if (engine::Object* o = shots[static_cast<size_t>(i)].get()) o->SetActive(true);
}

void CutsceneShots::Cover(int i, float alpha) {
    if (i < 0 || i >= static_cast<int>(blacks.size())) return;
    if (auto* b = blacks[static_cast<size_t>(i)].get()) b->color.a = std::clamp(alpha, 0.0f, 1.0f);
}

void CutsceneShots::Update() {
    if (ended_ || shots.empty()) return;
    timer += engine::Time::deltaTime();
    const float total = length();
    // With shots of 5, 6 and 7 s and 3 s before, this fires at 15 s. It stands before the end
    // test, so a long frame that passes both still runs onMusicFade before onEnd.
    if (!musicFaded_ && timer >= total - musicFadeBefore) {
        musicFaded_ = true;
        engine::InvokeAll(onMusicFade);
    }
    if (timer >= total) {
        // The last shot holds on its closed cover while what follows takes over.
        ended_ = true;
        Cover(shot_, 1);
        engine::InvokeAll(onEnd);
        if (engine::Object* o = activateAtEnd.get()) o->SetActive(true);
        return;
    }
    // The shot is found from the clock each time, not by stepping, so a long frame can skip shots
    // and still land right. With 5, 6 and 7 s, timer 12 passes 5 and 11 and gives shot 2 with
    // start 11. The loop stops one short, so the last shot takes the rest.
    float start = 0;
    int i = 0;
    for (; i < static_cast<int>(shots.size()) - 1; ++i) {
        const float d = i < static_cast<int>(durations.size()) ? durations[static_cast<size_t>(i)] : 0;
        if (timer < start + d) break;
        start += d;
    }
    Show(i);
    const float d = i < static_cast<int>(durations.size()) ? durations[static_cast<size_t>(i)] : 0;
    const float local = timer - start;
    // Keeps a fadeTime of 0 from dividing by zero.
    const float fade = std::max(fadeTime, 0.001f);
    // The larger of the opening and the closing ramp. For 7 s and a 1 s fade: 0.75 at 0.25 s, 0 at
    // 3 s, 0.5 at 6.5 s. A shot shorter than two fades never clears fully.
    Cover(i, std::max({1 - local / fade, 1 - (d - local) / fade, 0.0f}));
}

// Placed at once, so the shot does not open on the pose its last run ended in.
void ShotMove::OnEnable() {
    timer = 0;
    Place();
}

void ShotMove::Update() {
    timer += engine::Time::deltaTime();
    Place();
}

void ShotMove::Place() {
    // A duration of 0 or less goes straight to the end pose.
    const float t = Smooth(duration > 0 ? timer / duration : 1);
    transform().SetLocalPosition(engine::Vec3::Lerp(from, to, t));
    // Sets all three local angles, so an x or y tilt has to sit on a parent.
    transform().SetLocalEulerAngles({0, 0, fromRoll + (toRoll - fromRoll) * t});
}

void ShotGait::OnEnable() {
    timer = 0;
    Pose();
}

void ShotGait::Update() {
    timer += engine::Time::deltaTime();
    Pose();
}

// Each frame: the animator takes its parameters only once its controller is
// ready, which may be after the shot has begun.
void ShotGait::Pose() {
    auto* a = GetComponent<engine::Animator>();
    if (!a) return;
    // Lift-off overrides walking: with liftOffAt 2, all three flags follow in the first frame at
    // or past 2 s, and isGrounded and isHovering are kept opposite.
    const bool flying = liftOffAt >= 0 && timer >= liftOffAt;
    a->SetBool("isWalking", walking && !flying);
    a->SetBool("isGrounded", !flying);
    a->SetBool("isHovering", flying);
}

// Taken once, so each frame scales the starting size and not the last result, which would make the
// size drift.
void ShotPulse::Awake() { base_ = transform().localScale(); }

void ShotPulse::Update() {
    t_ += engine::Time::deltaTime();
    // An amount of 0.3 swings between 0.7 and 1.3 times the size; at speed 3 one swell takes about
    // 2.1 s.
    const float k = 1 + amount * std::sin(speed * t_ + phase);
    transform().SetLocalScale({base_.x * k, base_.y * k, base_.z});
}

// ---------------------------------------------------------------- variants

void StoryVariant::Awake() {
    // Only switches off, and only here: a later change of the stored mech or mode has no effect on
    // the object.
    if (!StoryMatches(vorlanType, hardMode)) gameObject().SetActive(false);
}

void CaptionVariant::Awake() {
    CutsceneTextAlpha* c = captions.get();
    if (!c || shot < 0 || !StoryMatches(vorlanType, hardMode)) return;
    // Shot 4 with two captions grows the list to five; the new entries between are empty and blank
    // the caption for their shots.
    if (static_cast<size_t>(shot) >= c->texts.size()) c->texts.resize(static_cast<size_t>(shot) + 1);
    c->texts[static_cast<size_t>(shot)] = text;
}

void HoldCarriedMusic::Start() {
    DontDestroyOL* carried = world().FindObjectOfType<DontDestroyOL>();
    if (!carried) return;
    // Kept as a handle, so OnDestroy resumes the same object's source and does nothing if that
    // object is gone by then.
    held_ = engine::ObjectRef(&carried->gameObject());
    if (auto* s = carried->aS.get()) s->Pause();
}

void HoldCarriedMusic::OnDestroy() {
    if (engine::Object* o = held_.get())
        if (auto* d = o->GetComponent<DontDestroyOL>())
            if (auto* s = d->aS.get()) s->UnPause();
}

}  // namespace vorlan
