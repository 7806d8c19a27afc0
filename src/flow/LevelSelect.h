#pragma once
// The level-select screen ("LevelChoose"): four tall cards, one per planet.
// A tap on an unlocked card slides it to the middle and widens it over the
// screen; its name, planet and briefing fade in and continue becomes usable.
// A locked card shakes its lock and refuses. Hard mode (open once the game
// is finished) has its own set of unlocks.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace engine {
class Button;
class HorizontalLayoutGroup;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace vorlan {

struct LevelInfo {
    std::string_view title;     // "Caran"
    std::string_view subtitle;  // "Ice Planet"
    std::string_view scene;     // what the loading screen loads for this position
    std::string_view briefing;
};
inline constexpr int kLevelCount = 4;
// By card position (also the "LevelLoad" value written on continue).
const LevelInfo& LevelAt(int position);

// Position p opens at "LevelsFinished" >= p, or >= p + 4 in hard mode.
bool LevelUnlocked(int position, int levelsFinished, bool hardMode);
// From the store.
bool LevelUnlocked(int position);
bool HardModeOn();

class LevelSelectButton;

class LevelSelectManager : public engine::Component {
public:
    static constexpr float kMiddle = 1480, kMaxWidth = 2960, kCardWidth = 740;

    std::vector<engine::Ref<engine::RectTransform>> rects;
    std::vector<engine::Ref<LevelSelectButton>> lsbs;
    int clickedint = -1;
    float middleScreenPos = 1376.9f;
    float maxWidth = 2753.8f;
    std::vector<float> originalPosX;
    float originalScale = 688.19f;
    engine::Ref<engine::Text> titleText, smallTitleText, textBox;
    engine::Ref<engine::Button> continueButton, hardButton;
    engine::Ref<engine::Image> continueButtonImage, textBG;
    engine::Color originalTextBGColor;
    engine::Ref<engine::Text> continueButtonText;
    int levelsFinished = 0;
    engine::Ref<engine::RectTransform> topBar, bottomBar;
    engine::ObjectRef redImage;

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    // The screen's buttons. Menu_Buttons' DEMOTOLOADING, LEVELLOADBACKTWO and
    // HARDMODETOGGLE do the same for a button whose otherGO is this object.
    void Continue();   // "LevelLoad" = the selected position, on to the loading screen
    void Back();       // deselect, or leave for the garage when nothing is selected
    void ToggleHardMode();
    // Timed loaders.
    void LoadLoading();
    void LoadVorlanGarage();

private:
    void SetLayoutNumbers();
};

class LevelSelectButton : public engine::Component {
public:
    engine::Ref<engine::RectTransform> sprite;  // the card's picture (first child)
    engine::Vec3 originalPos;
    engine::Color target = engine::Color::Red();
    bool clicked = false;
    float timer = 0;
    int levelIndex = 0;
    engine::ObjectRef lockManager;

    void Awake() override;
    void Update() override;
    // The card's tap (its button's on-click).
    void Click();
    void Check();  // deselects

    float pictureScale() const { return scale_; }

private:
    float scale_ = 1;
    engine::Vec2 pictureSize_;
};

// Parent of the four lock icons: white over a locked card, clear otherwise.
class ChooseLockManager : public engine::Component {
public:
    void Start() override;
    void Recolor();
};

// A lock icon's refusal: "lock_stop" shakes it and flashes it red.
class LevelSelectLock : public engine::Component {
public:
    static constexpr float kDuration = 0.45f;
    void Awake() override;
    void Update() override;
    void Play(const std::string& state);
    bool playing() const { return t_ >= 0; }

private:
    float t_ = -1;
    engine::Vec2 rest_;
    engine::Color color_;
};

// On the hard-mode toggle: hidden, and hard mode forced off, until the game
// has been finished.
class HardButtonManager : public engine::Component {
public:
    void Awake() override;
};

// The layout group places the cards once; then the manager moves them.
class TurnOnLevelSelectManager : public engine::Component {
public:
    engine::Ref<engine::HorizontalLayoutGroup> hori;
    engine::Ref<LevelSelectManager> lsm;
    void Start() override;
    void ASDF();
};

}  // namespace vorlan
