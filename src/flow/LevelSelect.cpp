/*
 * Runs the level select screen: a row of cards, of which one opens wide to show its briefing, plus
 * the locks and hard mode. A click on a card only sets the button's flag; the manager's Update
 * polls the flags every frame and eases cards, bars and texts toward the open or closed layout.
 * Continue stores the chosen level and loads the loading screen after a fade, while Back closes
 * the open card or, with none open, leaves for the garage. Cards and locks apply the same unlock
 * rule to the stored LevelsFinished and HardMode.
 */
#include "flow/LevelSelect.h"

#include <cmath>

#include "common/StoredKeys.h"
#include "flow/GarageSound.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "presentation/Fader.h"

namespace vorlan {

using engine::Color;
using engine::Vec2;

namespace {
// The row number is the level's position, which is also the card's sibling index, the lock's child
// index and the value stored in LevelLoad. Keep the rows in the order of the cards.
constexpr LevelInfo kLevels[kLevelCount] = {
    {"Caran", "Ice Planet", "Caran",
     "A frozen world under a sky of aurora. Land on the ridge, fight down the outpost road, "
     "cross the frozen lake and the turret caves, and blast into the research station the "
     "invaders hold. Beyond the storm ridge a lift runs down an ice shaft: their gunship waits "
     "there. Bring it down and walk out to the extraction point."},
    {"Voex", "Desert Planet", "Voex",
     "Endless dunes and the ruins of an older people. Something huge moves under the sand and "
     "the enemy is herding it toward our lines. Keep off the quicksand, keep moving, and be "
     "ready when the ground starts to rise."},
    {"Y-Class", "Demon Planet", "LavaLevel",
     "A world of black rock and rivers of fire, where the enemy forges its war machines. The "
     "heat alone will wreck a careless pilot. Cross the lava fields, silence the foundry and "
     "face the beast that guards the forge."},
    {"Terran Stronghold", "The Final Battle", "FlyScene",
     "The enemy's fortress hangs above the last planet. Fly in through their fleet, land in "
     "the steel halls and take the reactor down. Everything we have won so far ends here. "
     "Do not come back without a victory."},
};

// The linear easing every moving part of the screen uses.
Vec2 Ease(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
float Ease(float a, float b, float t) { return a + (b - a) * t; }
Color Ease(Color a, Color b, float t) {
    return {Ease(a.r, b.r, t), Ease(a.g, b.g, t), Ease(a.b, b.b, t), Ease(a.a, b.a, t)};
}
// Keeps red, green and blue, so easing toward it changes the alpha alone and the colour does not
// darken on the way.
Color Transparent(Color c) { return {c.r, c.g, c.b, 0}; }

// Without a Fader nothing fades, but the scene still changes, since the callers load it through
// their own Invoke.
void StartFade() {
    if (Fader::_instance) Fader::_instance->Call("Fade");
}

const auto regManager =
    engine::RegisterType<LevelSelectManager>("LevelSelectManager")
        .Field("rects", &LevelSelectManager::rects)
        .Field("lsbs", &LevelSelectManager::lsbs)
        .Field("middleScreenPos", &LevelSelectManager::middleScreenPos)
        .Field("maxWidth", &LevelSelectManager::maxWidth)
        .Field("originalPosX", &LevelSelectManager::originalPosX)
        .Field("originalScale", &LevelSelectManager::originalScale)
        .Field("titleText", &LevelSelectManager::titleText)
        .Field("smallTitleText", &LevelSelectManager::smallTitleText)
        .Field("textBox", &LevelSelectManager::textBox)
        .Field("continueButton", &LevelSelectManager::continueButton)
        .Field("hardButton", &LevelSelectManager::hardButton)
        .Field("textBG", &LevelSelectManager::textBG)
        .Field("topBar", &LevelSelectManager::topBar)
        .Field("bottomBar", &LevelSelectManager::bottomBar)
        .Field("redImage", &LevelSelectManager::redImage)
        .Op("Continue", &LevelSelectManager::Continue)
        .Op("Back", &LevelSelectManager::Back)
        .Op("ToggleHardMode", &LevelSelectManager::ToggleHardMode)
        .Op("LoadLoading", &LevelSelectManager::LoadLoading)
        .Op("LoadVorlanGarage", &LevelSelectManager::LoadVorlanGarage);
const auto regButton = engine::RegisterType<LevelSelectButton>("LevelSelectButton")
                           .Field("lockManager", &LevelSelectButton::lockManager)
                           .Field("target", &LevelSelectButton::target)
                           .Op("Click", &LevelSelectButton::Click)
                           .Op("Check", &LevelSelectButton::Check);
const auto regLocks = engine::RegisterType<ChooseLockManager>("ChooseLockManager")
                          .Op("Recolor", &ChooseLockManager::Recolor);
const auto regLock =
    engine::RegisterType<LevelSelectLock>("LevelSelectLock").Op("Play", &LevelSelectLock::Play);
const auto regHard = engine::RegisterType<HardButtonManager>("HardButtonManager");
const auto regTurnOn = engine::RegisterType<TurnOnLevelSelectManager>("TurnOnLevelSelectManager")
                           .Field("hori", &TurnOnLevelSelectManager::hori)
                           .Field("lsm", &TurnOnLevelSelectManager::lsm)
                           .Op("ASDF", &TurnOnLevelSelectManager::ASDF);
}  // namespace

// A position outside the table gives the first level, so the reference is always valid.
const LevelInfo& LevelAt(int position) {
    return kLevels[position >= 0 && position < kLevelCount ? position : 0];
}

// Each level needs as many finished levels as its position, and hard mode needs four more:
// position 2 opens at 2 finished, or at 6 in hard mode.
bool LevelUnlocked(int position, int levelsFinished, bool hardMode) {
    return levelsFinished >= position + (hardMode ? 4 : 0);
}
bool HardModeOn() { return keys::HardMode.Get() == 1; }
bool LevelUnlocked(int position) { return LevelUnlocked(position, keys::LevelsFinished.Get(), HardModeOn()); }

// ---- LevelSelectManager ----

void LevelSelectManager::SetLayoutNumbers() {
    // These are registered fields, yet the constants replace whatever they held, in Awake and
    // again on each enable.
    middleScreenPos = kMiddle;
    maxWidth = kMaxWidth;
    originalScale = kCardWidth;
}

void LevelSelectManager::Awake() {
    SetLayoutNumbers();
    if (textBG) {
        // Saved before the background is made transparent, because Update fades back to this
        // colour when a card opens.
        originalTextBGColor = textBG->color;
        textBG->SetColor(Transparent(originalTextBGColor));
    }
    // One entry per card, so easeBack can use the card's index; an empty slot keeps 0.
    originalPosX.assign(rects.size(), 0.0f);
    for (size_t i = 0; i < rects.size(); ++i) {
        engine::RectTransform* r = rects[i].get();
        if (!r) continue;
        const float width = maxWidth * 0.25f;
        r->sizeDelta.x = width;
        // The centre of a card a quarter of maxWidth wide. If maxWidth were 1600, the cards would
        // be 400 wide with centres at 200, 600, 1000 and 1400.
        const float x = static_cast<float>(i + 1) * 0.25f * maxWidth - width * 0.5f;
        r->anchoredPosition.x = x;
        engine::log::Debug(i, "...", x);
        originalPosX[i] = x;
    }
    if (titleText) titleText->SetColor(Transparent(titleText->color));
    if (continueButton) {
        continueButtonText = continueButton->gameObject().GetComponentInChildren<engine::Text>(true);
        continueButtonImage = continueButton->GetComponent<engine::Image>();
    }
    levelsFinished = keys::LevelsFinished.Get();
}

void LevelSelectManager::OnEnable() { SetLayoutNumbers(); }

void LevelSelectManager::Update() {
    // The share of the remaining distance covered this frame. At 0.02 s it is 0.1, so a card 100
    // units off moves 10, then 9, and slows as it arrives.
    const float k = 5 * engine::Time::deltaTime();
    // Worked out afresh from the buttons each frame; Continue and Back use the result of the
    // latest Update, with -1 meaning no open card.
    clickedint = -1;
    const bool hard = HardModeOn();
    if (bottomBar) bottomBar->anchoredPosition = Ease(bottomBar->anchoredPosition, Vec2{0, hard ? 130.0f : -20.0f}, k);
    if (redImage) redImage->SetActive(hard);

    int selected = -1;  // index into rects/lsbs
    for (size_t i = 0; i < lsbs.size(); ++i)
        if (lsbs[i] && lsbs[i]->clicked) {
            // Two separate numbers: clickedint is the level and picks the texts, selected is the
            // place in the list and picks the card to widen. If several buttons are clicked, the
            // last one counts.
            clickedint = lsbs[i]->levelIndex;
            selected = static_cast<int>(i);
        }

    // The cards fill their row's height at any screen size: the row's layout
    // group places them once, before the window's size is known, then stops.
    for (const auto& ref : rects)
        if (engine::RectTransform* r = ref.get()) {
            // Anchored to the row's bottom and top with no extra height, the card takes the row's
            // full height whatever it is. This is repeated each frame for all cards, open or not.
            r->anchorMin.y = 0;
            r->anchorMax.y = 1;
            r->sizeDelta.y = 0;
            r->anchoredPosition.y = 0;
        }

    auto easeBack = [&](size_t i) {
        engine::RectTransform* r = rects[i].get();
        // The position list was sized in Awake, so a card added to rects later has no home
        // position and is left where it is.
        if (!r || i >= originalPosX.size()) return;
        // The y target is the card's current y, so only x moves.
        r->anchoredPosition = Ease(r->anchoredPosition, Vec2{originalPosX[i], r->anchoredPosition.y}, k);
        r->sizeDelta.x = Ease(r->sizeDelta.x, originalScale, k);
    };

    if (selected < 0) {
        transform().SetSiblingIndex(2);
        for (size_t i = 0; i < rects.size(); ++i) easeBack(i);
        // The texts are not emptied on closing, so the last briefing fades out with its words
        // still in place.
        if (titleText) titleText->SetColor(Ease(titleText->color, Transparent(titleText->color), k));
        if (textBG) textBG->SetColor(Ease(textBG->color, Transparent(originalTextBGColor), k));
        if (continueButton) continueButton->SetInteractable(false);
        if (topBar) topBar->anchoredPosition = Ease(topBar->anchoredPosition, Vec2{0, 0}, k);
        if (hardButton) hardButton->SetInteractable(true);
    } else {
        if (hardButton) hardButton->SetInteractable(false);
        transform().SetSiblingIndex(3);
        if (topBar) topBar->anchoredPosition = Ease(topBar->anchoredPosition, Vec2{0, 200}, k);
        for (size_t i = 0; i < rects.size(); ++i) {
            engine::RectTransform* r = rects[i].get();
            if (!r) continue;
            if (static_cast<int>(i) != selected) {
                easeBack(i);
                continue;
            }
            r->anchoredPosition = Ease(r->anchoredPosition, Vec2{middleScreenPos, r->anchoredPosition.y}, k);
            r->sizeDelta.x = Ease(r->sizeDelta.x, maxWidth, k);
            // Moves the open card to the end of its siblings; a card without a parent gets index
            // 0.
            r->transform().SetSiblingIndex(r->transform().parent() ? r->transform().parent()->childCount() - 1 : 0);
            // Title, background and continue button wait until the card is more than 1000 wide, so
            // they don't appear on a narrow card. The width eases toward maxWidth, so that must
            // stay above 1000 or continue would never become usable.
            const bool wide = r->sizeDelta.x > 1000;
            if (wide) {
                if (titleText) titleText->SetColor(Ease(titleText->color, Color::White(), k));
                if (textBG) textBG->SetColor(Ease(textBG->color, originalTextBGColor, k));
            }
            if (continueButton) continueButton->SetInteractable(wide);
            // LevelAt would answer an unknown level with the first one's texts; this check leaves
            // the texts unchanged instead.
            if (clickedint >= 0 && clickedint < kLevelCount) {
                const LevelInfo& info = LevelAt(clickedint);
                if (titleText) titleText->SetText(std::string(info.title));
                if (smallTitleText) smallTitleText->SetText(std::string(info.subtitle));
                if (textBox) textBox->SetText(std::string(info.briefing));
            }
        }
    }
    // The title's eased colour drives the other texts and the continue button, so they fade as
    // one. Without a title none of them is recoloured.
    if (titleText) {
        const Color c = titleText->color;
        if (smallTitleText) smallTitleText->SetColor(c);
        if (textBox) textBox->SetColor(c);
        if (continueButtonImage) continueButtonImage->SetColor(c);
        if (continueButtonText) continueButtonText->SetColor(c);
    }
}

void LevelSelectManager::Continue() {
    // Reached through the continue button, which is only usable with a card open.
    if (clickedint < 0 || clickedint >= kLevelCount) return;
    menu_sound::Progress();
    StartFade();
    keys::LevelLoad.Set(clickedint);
    if (engine::Object* es = world().Find("EventSystem")) world().Destroy(es);
    // Invoke goes by name, so the string must match the Op registered above. The one-second wait
    // gives the fade time to show.
    Invoke("LoadLoading", 1);
}

void LevelSelectManager::Back() {
    menu_sound::Bad();
    // No card is open, so back means leaving the screen rather than closing a card.
    if (clickedint == -1) {
        StartFade();
        Invoke("LoadVorlanGarage", 1);
        return;
    }
    // Clearing every flag is enough: the next Update finds no selection and eases the cards home.
    for (auto& b : lsbs)
        if (b) b->Check();
}

void LevelSelectManager::ToggleHardMode() {
    if (keys::HardMode.Get() != 0) {
        keys::HardMode.Set(0);
        menu_sound::Bad();
    } else {
        menu_sound::Good();
        keys::HardMode.Set(1);
    }
    std::vector<ChooseLockManager*> locks;
    world().FindObjectsOfType(locks);
    // Recolor reads HardMode from the store, so it has to come after the new value is set.
    for (ChooseLockManager* l : locks) l->Recolor();
}

void LevelSelectManager::LoadLoading() { world().LoadScene("LoadingScreen"); }
void LevelSelectManager::LoadVorlanGarage() { world().LoadScene("VorlanGarage"); }

// ---- LevelSelectButton ----

void LevelSelectButton::Awake() {
    if (transform().childCount() > 0)
        sprite = transform().GetChild(0)->gameObject().GetComponent<engine::RectTransform>();
    if (sprite) {
        originalPos = {sprite->anchoredPosition.x, sprite->anchoredPosition.y, 0};
        // The resting size is kept because Update multiplies it by the scale each frame; scaling
        // the current size instead would compound.
        pictureSize_ = sprite->sizeDelta;
    }
    // Read once, before the manager starts moving open cards among their siblings; a later read
    // could name another level.
    levelIndex = transform().GetSiblingIndex();
}

void LevelSelectButton::Update() {
    const float dt = engine::Time::deltaTime();
    if (clicked) {
        timer += 0.5f * dt;
        // Starts at no offset, as Click sets the timer to 0, then drifts left first. After one
        // second the timer is 0.5 and the picture about 96 units left; a full swing of 200 each
        // way takes about 12.6 seconds.
        if (sprite) sprite->anchoredPosition = Vec2{originalPos.x + 200 * std::sin(-timer), originalPos.y};
        scale_ = Ease(scale_, 1.2f, 2 * dt);
    } else {
        scale_ = Ease(scale_, 1.0f, 2 * dt);
    }
    // The interface ignores transform scale, so the picture's size carries it.
    if (sprite) sprite->sizeDelta = pictureSize_ * scale_;
}

void LevelSelectButton::Click() {
    // A click on a card already open is ignored, so its picture doesn't jump back to the start of
    // the drift.
    if (clicked) return;
    if (LevelUnlocked(levelIndex)) {
        clicked = true;
        timer = 0;
        menu_sound::Good();
        return;
    }
    engine::log::Debug("locked!");
    // Locks are matched to cards by child order. If the lock is not there, the click still gives
    // the bad sound.
    if (lockManager && levelIndex < lockManager->transform().childCount())
        if (auto* lock = lockManager->transform().GetChild(levelIndex)->gameObject().GetComponent<LevelSelectLock>())
            lock->Play("lock_stop");
    menu_sound::Bad();
}

void LevelSelectButton::Check() {
    clicked = false;
    timer = 0;
}

// ---- Locks and hard mode ----

void ChooseLockManager::Start() { Recolor(); }

void ChooseLockManager::Recolor() {
    const int finished = keys::LevelsFinished.Get();
    const bool hard = HardModeOn();
    // A lock is hidden by making its image clear. With one level finished, locks 0 and 1 are
    // clear; in hard mode that takes five.
    for (int i = 0; i < transform().childCount(); ++i)
        if (auto* img = transform().GetChild(i)->gameObject().GetComponent<engine::Image>())
            img->SetColor(LevelUnlocked(i, finished, hard) ? Color::Clear() : Color::White());
    engine::log::Debug("LevelsFinished ", finished);
}

void LevelSelectLock::Awake() {
    if (auto* r = GetComponent<engine::RectTransform>()) rest_ = r->anchoredPosition;
}

void LevelSelectLock::Play(const std::string& state) {
    if (state != "lock_stop") return;
    auto* img = GetComponent<engine::Image>();
    // Saved only when no rattle is running; a second click halfway would otherwise keep the
    // reddened colour as the one to restore.
    if (!playing()) color_ = img ? img->color : Color::White();
    t_ = 0;
}

void LevelSelectLock::Update() {
    // A negative time means the lock is at rest; Play starts it by setting 0.
    if (t_ < 0) return;
    t_ += engine::Time::unscaledDeltaTime();
    auto* r = GetComponent<engine::RectTransform>();
    auto* img = GetComponent<engine::Image>();
    if (t_ >= kDuration) {
        t_ = -1;
        // Puts back the exact resting place and colour, since the last animated frame may stop
        // short of them.
        if (r) r->anchoredPosition = rest_;
        if (img) img->SetColor(color_);
        return;
    }
    // A decaying side-to-side rattle with a red flash.
    const float fade = 1 - t_ / kDuration;
    // The swing shrinks as fade falls from 1 to 0: up to 28 units at the start, 14 at half time.
    // The same fade makes the red strongest at first.
    if (r) r->anchoredPosition = rest_ + Vec2{std::sin(t_ * 60) * 28 * fade, 0};
    if (img) img->SetColor(Ease(color_, Color{1, 0.25f, 0.3f, 1}, fade));
}

void HardButtonManager::Awake() {
    if (keys::GameFinish.Get() != 1) {
        // Until GameFinish is 1, hard mode is also cleared in the store, so a leftover setting
        // can't raise the unlock numbers while its button is hidden.
        keys::HardMode.Set(0);
        gameObject().SetActive(false);
    } else {
        gameObject().SetActive(true);
    }
}

// The short delay leaves the layout group time to place the cards before ASDF stops it.
void TurnOnLevelSelectManager::Start() { Invoke("ASDF", 0.01f); }

void TurnOnLevelSelectManager::ASDF() {
    // The layout group goes off before the manager comes on, as both set the cards' positions and
    // would work against each other.
    if (hori) hori->SetEnabled(false);
    if (lsm) lsm->SetEnabled(true);
}

}  // namespace vorlan
