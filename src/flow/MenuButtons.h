#pragma once
// Every menu button of the game calls one handler of Menu_Buttons (chosen per
// button in data): an interface sound, panels shown or hidden, the fade to
// black and a loader run by name after the fade, and the few stored keys the
// menus own. Menu_Controller keeps the garage menu's state.
#include <functional>
#include <string>

#include "common/Enums.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace vorlan {

enum class MenuState : int { None = 0, Main = 1, Upgrade = 2, Planet = 3 };

// On a menu's root: the state, and a slow swing of the model while the planet
// view is up.
class Menu_Controller : public engine::Component {
public:
    MenuState myMenuState = MenuState::None;
    float sinTimer = 0;

    static constexpr float kSwingDegrees = 16;
    static constexpr float kSwingRate = 0.12f;

    void Update() override;
};

// The level-select screen as its continue and back buttons see it; the
// level-select manager implements it.
class LevelPicker {
public:
    virtual ~LevelPicker() = default;
    virtual int clickedPosition() const = 0;  // -1: nothing selected
    virtual void DeselectAll() = 0;           // clears every card's clicked and timer
};

class Menu_Buttons : public engine::Component {
public:
    engine::Ref<Menu_Controller> mc;  // on the button's root, taken when created
    engine::ObjectRef otherGO;
    engine::ObjectRef otherGOAgain;

    static constexpr float kFadeSeconds = 1.0f;
    static constexpr float kTitleFadeSeconds = 2.0f;
    static constexpr float kGarageDelay = 0.01f;
    static constexpr int kTrainingLevel = 4;

    // The player mech's size for the finish flags; set by the mech's code.
    // Without it the stored "VorlanType" decides (the Behemoth is Large).
    static inline std::function<VorlanSize()> playerSize;

    void Awake() override;

    void RESTART();
    void SUPPORT();
    void CREATE();
    void DESTROY();
    void PRINTTEST();
    void PSELECT();
    void UVORLAN();
    void GoBack();
    void OPTIONS();
    void OPTIONSBACK();
    void OPTIONSBACKTITLESCREEN();
    void MAINMENUOPTIONSBACK();
    void TURNONGARAGE();
    void WaitToggle();
    void TOGGLEVORLANMODEL(int second);
    void ENABLEWARNING();
    void WARNINGCANCEL();
    void ERASE_NEWGAME();
    void GOTOOPENINGCUTSCENE();
    void NEWGAMEORCONTINUE();
    void TOVORLANGARAGE();
    void TOCREDITS();
    void TOVORLANCHOOSE();
    void DEMOTOCHOOSELEVEL();
    void DEMOFIRSTTIMELOAD();
    void DEMOTOLOADING();
    void LEVELLOADBACKTWO();
    void DEMOTOTITLE();
    void CREATEQUITCANVAS();
    void QUITGAMECANCEL();
    void RESUME();
    void HARDMODETOGGLE();
    void CONFIRMPURCHASE();
    void CANCELPURCHASE();
    void CONFIRMOK();
    void GoToLevel(const std::string& level);
    void DEMOSTART() {}

    // Loaders, run by name after a fade.
    void LoadCutScene();
    void LoadEpilogue();
    void LoadVorlanGarage();
    void LoadScene();
    void LoadCreditsScene();
    void LoadVorlanChoose();
    void LoadChooseScene();
    void LoadLoading();
    void LoadTitle();

private:
    engine::Object& Root() const;
    void FadeThen(const char* loader, float seconds);
    void Load(const char* scene);
    engine::Object* PauseHolderCanvas(int which) const;
    void LeaveScene() const;
    static void Show(engine::Object* o, bool on);
};

// The small store button: opens the game's own page in the app store.
class GoToStorePage : public engine::Component {
public:
    void Click();
};

// On a panel: each time it shows, the controller and keyboard selection
// starts on `first`.
class MenuFocus : public engine::Component {
public:
    engine::ObjectRef first;
    void OnEnable() override;
};

// On a menu button: the interface click, under whatever the handler plays.
class MenuClick : public engine::Component {
public:
    std::string clip = "ui_click";
    void Awake() override;
    void Play();
};

// The two outside links, built from the build settings.
std::string SupportMailLink();
std::string StorePageLink();

}  // namespace vorlan
