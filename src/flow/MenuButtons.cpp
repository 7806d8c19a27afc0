/*
 * Turns button presses into sounds, panel switches, stored keys and scene loads. The registration
 * tables near the top tie strings to methods, which is how a handler is called from data and how
 * Invoke reaches a loader. A faded departure starts the Fader, books a loader by name and returns;
 * the loader swaps the scene when the delay is over. Handlers look up Fader, SoundFX and
 * GlobalVariables at the moment of use and go on without them when they are absent. Pause state
 * lives in GVars::paused and the time scale, so RESTART and DEMOTOTITLE reset both on their way
 * out.
 */
#include "flow/MenuButtons.h"

#include <cmath>

#include "common/GVars.h"
#include "common/StoredKeys.h"
#include "flow/StoredProgress.h"
#include "platform/app/OpenUrl.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Toggle.h"
#include "presentation/Fader.h"
#include "presentation/GlobalVariables.h"
#include "presentation/SoundFX.h"

#ifndef VORLAN_SUPPORT_MAIL
// Used when the build defines no address of its own. SupportMailLink inserts it unescaped, so an
// override has to be a bare address that is valid in a mailto link.
#define VORLAN_SUPPORT_MAIL "support@vorlan.example"
#endif
#ifndef VORLAN_STORE_URL
// StorePageLink appends the escaped app id directly, so an override must also end where the id
// value begins, as this one does after the equals sign.
#define VORLAN_STORE_URL "https://store.example/apps/details?id="
#endif
#ifndef VORLAN_APP_ID
#define VORLAN_APP_ID "game.vorlan.mech"
#endif

namespace vorlan {

namespace {

// The bool exists only so that the lambda runs during static initialisation. The numbers repeat
// the values of MenuState in the header and must change together with them.
const bool kMenuStateNames = [] {
    engine::RegisterEnum<MenuState>(
        {{"None", 0}, {"Main", 1}, {"Upgrade", 2}, {"Planet", 3}});
    return true;
}();

const auto kControllerType = engine::RegisterType<Menu_Controller>("Menu_Controller")
                                 .Field("myMenuState", &Menu_Controller::myMenuState)
                                 .Field("sinTimer", &Menu_Controller::sinTimer);

using MB = Menu_Buttons;
// The compiler does not check these strings against their uses. A loader passed to Invoke or
// FadeThen, such as "LoadTitle", must keep the same spelling here, and renaming an entry also
// breaks data that refers to it.
const auto kButtonsType = engine::RegisterType<Menu_Buttons>("Menu_Buttons")
                              .Field("mc", &MB::mc)
                              .Field("otherGO", &MB::otherGO)
                              .Field("otherGOAgain", &MB::otherGOAgain)
                              .Op("RESTART", &MB::RESTART)
                              .Op("SUPPORT", &MB::SUPPORT)
                              .Op("CREATE", &MB::CREATE)
                              .Op("DESTROY", &MB::DESTROY)
                              .Op("PRINTTEST", &MB::PRINTTEST)
                              .Op("PSELECT", &MB::PSELECT)
                              .Op("UVORLAN", &MB::UVORLAN)
                              .Op("GoBack", &MB::GoBack)
                              .Op("OPTIONS", &MB::OPTIONS)
                              .Op("OPTIONSBACK", &MB::OPTIONSBACK)
                              .Op("OPTIONSBACKTITLESCREEN", &MB::OPTIONSBACKTITLESCREEN)
                              .Op("MAINMENUOPTIONSBACK", &MB::MAINMENUOPTIONSBACK)
                              .Op("TURNONGARAGE", &MB::TURNONGARAGE)
                              .Op("WaitToggle", &MB::WaitToggle)
                              .Op("TOGGLEVORLANMODEL", &MB::TOGGLEVORLANMODEL)
                              .Op("ENABLEWARNING", &MB::ENABLEWARNING)
                              .Op("WARNINGCANCEL", &MB::WARNINGCANCEL)
                              .Op("ERASE_NEWGAME", &MB::ERASE_NEWGAME)
                              .Op("GOTOOPENINGCUTSCENE", &MB::GOTOOPENINGCUTSCENE)
                              .Op("NEWGAMEORCONTINUE", &MB::NEWGAMEORCONTINUE)
                              .Op("TOVORLANGARAGE", &MB::TOVORLANGARAGE)
                              .Op("TOCREDITS", &MB::TOCREDITS)
                              .Op("TOVORLANCHOOSE", &MB::TOVORLANCHOOSE)
                              .Op("DEMOTOCHOOSELEVEL", &MB::DEMOTOCHOOSELEVEL)
                              .Op("DEMOFIRSTTIMELOAD", &MB::DEMOFIRSTTIMELOAD)
                              .Op("DEMOTOLOADING", &MB::DEMOTOLOADING)
                              .Op("LEVELLOADBACKTWO", &MB::LEVELLOADBACKTWO)
                              .Op("DEMOTOTITLE", &MB::DEMOTOTITLE)
                              .Op("CREATEQUITCANVAS", &MB::CREATEQUITCANVAS)
                              .Op("QUITGAMECANCEL", &MB::QUITGAMECANCEL)
                              .Op("RESUME", &MB::RESUME)
                              .Op("HARDMODETOGGLE", &MB::HARDMODETOGGLE)
                              .Op("CONFIRMPURCHASE", &MB::CONFIRMPURCHASE)
                              .Op("CANCELPURCHASE", &MB::CANCELPURCHASE)
                              .Op("CONFIRMOK", &MB::CONFIRMOK)
                              .Op("GoToLevel", &MB::GoToLevel)
                              .Op("DEMOSTART", &MB::DEMOSTART)
                              .Op("LoadCutScene", &MB::LoadCutScene)
                              .Op("LoadEpilogue", &MB::LoadEpilogue)
                              .Op("LoadVorlanGarage", &MB::LoadVorlanGarage)
                              .Op("LoadScene", &MB::LoadScene)
                              .Op("LoadCreditsScene", &MB::LoadCreditsScene)
                              .Op("LoadVorlanChoose", &MB::LoadVorlanChoose)
                              .Op("LoadChooseScene", &MB::LoadChooseScene)
                              .Op("LoadLoading", &MB::LoadLoading)
                              .Op("LoadTitle", &MB::LoadTitle);

const auto kStoreType = engine::RegisterType<GoToStorePage>("GoToStorePage").Op("Click", &GoToStorePage::Click);
const auto kClickType = engine::RegisterType<MenuClick>("MenuClick")
                            .Field("clip", &MenuClick::clip)
                            .Op("Play", &MenuClick::Play);
const auto kFocusType = engine::RegisterType<MenuFocus>("MenuFocus").Field("first", &MenuFocus::first);

enum class Sound { Progress, Good, Bad };
// Without a SoundFX instance the press is silent, and the handler carries on with its real work.
void Play(Sound s) {
    SoundFX* fx = SoundFX::_instance;
    if (!fx) return;
    switch (s) {
        case Sound::Progress: fx->PlayProgress(); break;
        case Sound::Good: fx->PlayGood(); break;
        case Sound::Bad: fx->PlayBad(); break;
    }
}

// PauseHolderCanvas names the first two slots and lets its default case serve kQuitSlot, so a slot
// added here needs a case there too.
enum PauseHolderSlot { kPauseSlot, kOptionsSlot, kQuitSlot };

}  // namespace

// ---- Menu_Controller

void Menu_Controller::Update() {
    // The angle is computed afresh from sinTimer, so frame length does not make it drift. With 16
    // degrees and a rate of 0.12, the first peak comes at about 13.1 s (1.571 / 0.12) and a full
    // swing takes about 52 s.
    if (myMenuState == MenuState::Planet) {
        sinTimer += engine::Time::deltaTime();
        float yaw = kSwingDegrees * std::sin(kSwingRate * sinTimer);
        engine::Vec3 e = transform().localEulerAngles();
        // Only yaw is replaced; the tilt and roll just read are written back unchanged.
        transform().SetLocalEulerAngles({e.x, yaw, e.z});
    } else if (myMenuState == MenuState::Main) {
        // Main restarts the swing. Upgrade and None leave sinTimer alone, so going from there to
        // Planet resumes at the old phase.
        sinTimer = 0;
    }
}

// ---- Menu_Buttons: helpers

void Menu_Buttons::Awake() {
    // A controller already assigned is kept; otherwise the one on the topmost ancestor is taken.
    // It may still be null, which is why the handlers test mc before use.
    if (!mc) mc = Root().GetComponent<Menu_Controller>();
}

// The topmost ancestor, so hiding or destroying it takes the whole tree with it, this button
// included.
engine::Object& Menu_Buttons::Root() const { return transform().root().gameObject(); }

// Accepts null, so a button may leave otherGO or otherGOAgain unset and a scene may lack a pause
// canvas.
void Menu_Buttons::Show(engine::Object* o, bool on) {
    if (o) o->SetActive(on);
}

// The load does not depend on the fade: without a Fader the loader still runs after the same
// delay. The loader must be one of the names registered above.
void Menu_Buttons::FadeThen(const char* loader, float seconds) {
    if (Fader* f = Fader::_instance) f->Fade();
    Invoke(loader, seconds);
}

void Menu_Buttons::Load(const char* scene) { world().LoadScene(scene); }

// The canvases live under the scene's GlobalVariables, which is the root of
// the pause menus; a button elsewhere falls back to the scene's one.
engine::Object* Menu_Buttons::PauseHolderCanvas(int which) const {
    auto* gv = Root().GetComponent<GlobalVariables>();
    if (!gv) gv = world().FindObjectOfType<GlobalVariables>(true);
    if (!gv) return nullptr;
    switch (which) {
        case kPauseSlot: return gv->pauseCanvas.get();
        case kOptionsSlot: return gv->optionsCanvas.get();
        default: return gv->quitCanvas.get();
    }
}

// The pause must not stop a departure that is under way.
void Menu_Buttons::LeaveScene() const {
    if (auto* gv = world().FindObjectOfType<GlobalVariables>(true)) gv->Leave();
}

// ---- Menu_Buttons: handlers

void Menu_Buttons::RESTART() {
    // Restarts at once, without a fade. LevelLoad is not touched, so the loading screen finds the
    // value stored earlier.
    Play(Sound::Good);
    LeaveScene();
    engine::Time::SetTimeScale(1);
    GVars::paused = false;
    Load("LoadingScreen");
}

void Menu_Buttons::SUPPORT() {
    Play(Sound::Progress);
    engine::OpenUrl(SupportMailLink());
}

void Menu_Buttons::CREATE() {
    if (!otherGO) return;
    // The copy becomes a sibling of this button, not its child, so hiding the button does not hide
    // the copy.
    world().Instantiate(*otherGO, transform().parent());
}

void Menu_Buttons::DESTROY() { world().Destroy(&gameObject()); }

void Menu_Buttons::PRINTTEST() { engine::log::Debug("button clicked!"); }

void Menu_Buttons::PSELECT() {
    // The button deactivates its own object first; the rest of the handler still runs, as this is
    // an ordinary call already in progress.
    gameObject().SetActive(false);
    Show(otherGO.get(), false);
    Show(otherGOAgain.get(), false);
    if (mc) mc->myMenuState = MenuState::Planet;
}

void Menu_Buttons::UVORLAN() {
    gameObject().SetActive(false);
    Show(otherGO.get(), false);
    Show(otherGOAgain.get(), true);
    if (mc) mc->myMenuState = MenuState::Upgrade;
}

// Brings back the two linked objects and the Main state, which also makes Menu_Controller zero its
// swing timer.
void Menu_Buttons::GoBack() {
    Show(otherGO.get(), true);
    Show(otherGOAgain.get(), true);
    if (mc) mc->myMenuState = MenuState::Main;
}

void Menu_Buttons::OPTIONS() {
    Play(Sound::Good);
    Show(PauseHolderCanvas(kOptionsSlot), true);
    Show(PauseHolderCanvas(kPauseSlot), false);
}

void Menu_Buttons::OPTIONSBACK() {
    Play(Sound::Good);
    Show(PauseHolderCanvas(kOptionsSlot), false);
    Show(PauseHolderCanvas(kPauseSlot), true);
}

void Menu_Buttons::OPTIONSBACKTITLESCREEN() {
    Play(Sound::Good);
    // The linked object is shown before this tree is hidden; MAINMENUOPTIONSBACK makes the same
    // two calls in the opposite order.
    Show(otherGO.get(), true);
    Root().SetActive(false);
}

void Menu_Buttons::MAINMENUOPTIONSBACK() {
    Play(Sound::Good);
    Root().SetActive(false);
    Show(otherGO.get(), true);
}

void Menu_Buttons::TURNONGARAGE() {
    Play(Sound::Good);
    // The toggle is read 0.01 s later by WaitToggle, after the click that called this handler has
    // been dealt with.
    Invoke("WaitToggle", kGarageDelay);
}

void Menu_Buttons::WaitToggle() {
    auto* toggle = GetComponent<engine::Toggle>();
    if (toggle && otherGO) otherGO->SetActive(toggle->isOn);
}

void Menu_Buttons::TOGGLEVORLANMODEL(int second) {
    // The argument 1 hides the model and every other value shows it, so 0 and 2 have the same
    // effect.
    if (otherGOAgain) otherGOAgain->SetActive(second != 1);
}

void Menu_Buttons::ENABLEWARNING() {
    Play(Sound::Bad);
    Show(otherGO.get(), true);
}

void Menu_Buttons::WARNINGCANCEL() {
    Play(Sound::Bad);
    Show(otherGO.get(), false);
}

void Menu_Buttons::ERASE_NEWGAME() {
    // Progress is erased before the fade starts, so the prologue scene, loaded a second later,
    // begins with it gone. The handler called next supplies the sound, the fade and the load.
    EraseProgressForNewGame();
    GOTOOPENINGCUTSCENE();
}

void Menu_Buttons::GOTOOPENINGCUTSCENE() {
    Play(Sound::Progress);
    FadeThen("LoadCutScene", kFadeSeconds);
}

void Menu_Buttons::NEWGAMEORCONTINUE() {
    Play(Sound::Progress);
    gameObject().SetActive(false);
    // With saved progress otherGOAgain opens, without it otherGO. The data must link the two
    // panels in that order.
    Show(HasSavedProgress() ? otherGOAgain.get() : otherGO.get(), true);
}

void Menu_Buttons::TOVORLANGARAGE() {
    Play(Sound::Progress);
    if (Fader* f = Fader::_instance) f->Fade();
    // The ending is recognised by both the scene name and a linked object called "Text"; renaming
    // either sends the player to the garage with no finish flag set.
    if (world().activeSceneName() == "Space Scene" && otherGO && otherGO->name() == "Text") {
        // playerSize wins when it is set. Otherwise the stored type decides: Phoenix gives Small
        // and so PhoenixFinish, and any other string gives Large and so BehemothFinish.
        VorlanSize size = playerSize ? playerSize()
                          : keys::VorlanType.Get() == mechs::Phoenix ? VorlanSize::Small
                                                                     : VorlanSize::Large;
        // The flags are stored before the delayed load, so the epilogue scene can already read
        // them.
        keys::GameFinish.Set(1);
        if (size == VorlanSize::Large) keys::BehemothFinish.Set(1);
        if (size == VorlanSize::Small) keys::PhoenixFinish.Set(1);
        Invoke("LoadEpilogue", kFadeSeconds);
    } else {
        Invoke("LoadVorlanGarage", kFadeSeconds);
    }
}

void Menu_Buttons::TOCREDITS() { FadeThen("LoadCreditsScene", kFadeSeconds); }

void Menu_Buttons::TOVORLANCHOOSE() { FadeThen("LoadVorlanChoose", kFadeSeconds); }

void Menu_Buttons::DEMOTOCHOOSELEVEL() {
    // This sound is heard twice on the way, now and again a second later when LoadChooseScene
    // runs.
    Play(Sound::Progress);
    FadeThen("LoadChooseScene", kFadeSeconds);
}

void Menu_Buttons::DEMOFIRSTTIMELOAD() {
    Play(Sound::Progress);
    if (Fader* f = Fader::_instance) f->Fade();
    // Stored before the loading screen is booked, since that scene starts with no other argument
    // from here. The value 4 is the index of TrainingRoom in the table that LevelLoadScene reads.
    keys::LevelLoad.Set(kTrainingLevel);
    // No further input while the fade runs.
    if (engine::Object* es = world().Find("EventSystem")) world().Destroy(es);
    Invoke("LoadLoading", kFadeSeconds);
}

void Menu_Buttons::DEMOTOLOADING() {
    Play(Sound::Progress);
    if (Fader* f = Fader::_instance) f->Fade();
    LevelPicker* picker = otherGO ? otherGO->GetComponent<LevelPicker>() : nullptr;
    // The position is stored as it is and serves as an index: 1, for instance, is Voex for
    // LevelLoadScene. Without a picker LevelLoad keeps its earlier value.
    if (picker) keys::LevelLoad.Set(picker->clickedPosition());
    if (engine::Object* es = world().Find("EventSystem")) world().Destroy(es);
    Invoke("LoadLoading", kFadeSeconds);
}

void Menu_Buttons::LEVELLOADBACKTWO() {
    Play(Sound::Bad);
    LevelPicker* picker = otherGO ? otherGO->GetComponent<LevelPicker>() : nullptr;
    // Back works in two steps. With a card selected, the press only clears the selection; with
    // none selected, or no picker linked, it fades out to the garage.
    if (!picker || picker->clickedPosition() == -1) {
        FadeThen("LoadScene", kFadeSeconds);
    } else {
        picker->DeselectAll();
    }
}

void Menu_Buttons::DEMOTOTITLE() {
    Play(Sound::Bad);
    if (Fader* f = Fader::_instance) f->Fade();
    LeaveScene();
    GVars::paused = false;
    // Timed calls run on game time: the loader would never come while paused.
    engine::Time::SetTimeScale(1);
    Invoke("LoadTitle", kTitleFadeSeconds);
}

void Menu_Buttons::CREATEQUITCANVAS() {
    Play(Sound::Bad);
    // The three pause canvases are switched together so that one is left showing; QUITGAMECANCEL
    // reverses this and returns to the pause canvas, even if the options were open before.
    Show(PauseHolderCanvas(kQuitSlot), true);
    Show(PauseHolderCanvas(kOptionsSlot), false);
    Show(PauseHolderCanvas(kPauseSlot), false);
}

void Menu_Buttons::QUITGAMECANCEL() {
    Play(Sound::Good);
    Show(PauseHolderCanvas(kOptionsSlot), false);
    Show(PauseHolderCanvas(kPauseSlot), true);
    Show(PauseHolderCanvas(kQuitSlot), false);
}

void Menu_Buttons::RESUME() {
    Play(Sound::Progress);
    // Resuming goes through GlobalVariables::Pause; neither the canvases nor the time scale are
    // changed here.
    if (auto* gv = world().FindObjectOfType<GlobalVariables>(true)) gv->Pause();
}

void Menu_Buttons::HARDMODETOGGLE() {
    // Any nonzero value counts as on, and what is written back is 0 or 1.
    if (keys::HardMode.Get() != 0) {
        keys::HardMode.Set(0);
        Play(Sound::Bad);
    } else {
        Play(Sound::Good);
        keys::HardMode.Set(1);
    }
    // The lock icons follow the new mode at once.
    world().ForEachObject([](engine::Object& o) {
        // The component and its operation are found by name, so this file needs no header for
        // them. The key is written before this loop, so Recolor can read the new mode.
        if (engine::Component* locks = o.GetComponent("ChooseLockManager")) locks->Call("Recolor");
    });
}

void Menu_Buttons::CONFIRMPURCHASE() {
    Play(Sound::Progress);
    // Push must come before the Destroy below, because the grandparent belongs to the tree that is
    // removed. A button with fewer than two ancestors skips the push and still closes its tree.
    engine::Transform* p = transform().parent();
    engine::Transform* pp = p ? p->parent() : nullptr;
    if (pp)
        if (engine::Component* confirm = pp->gameObject().GetComponent("GarageConfirm")) confirm->Call("Push");
    world().Destroy(&Root());
}

void Menu_Buttons::CANCELPURCHASE() {
    Play(Sound::Bad);
    engine::Transform* p = transform().parent();
    // Removes the grandparent and what hangs below it, whereas CONFIRMPURCHASE removes everything
    // from the root down. With fewer than two ancestors nothing is destroyed.
    if (engine::Transform* pp = p ? p->parent() : nullptr) world().Destroy(&pp->gameObject());
}

void Menu_Buttons::CONFIRMOK() {
    Play(Sound::Progress);
    world().Destroy(&Root());
}

void Menu_Buttons::GoToLevel(const std::string& level) { world().LoadScene(level); }

void Menu_Buttons::LoadCutScene() { Load("PrologueCutScene"); }
void Menu_Buttons::LoadEpilogue() { Load("EpilogueCutScene"); }
void Menu_Buttons::LoadVorlanGarage() { Load("VorlanGarage"); }
// Loads the same scene as LoadVorlanGarage under a second registered name, the one
// LEVELLOADBACKTWO books.
void Menu_Buttons::LoadScene() { Load("VorlanGarage"); }
void Menu_Buttons::LoadCreditsScene() { Load("CreditsScene"); }
void Menu_Buttons::LoadVorlanChoose() { Load("VorlanChoose"); }
void Menu_Buttons::LoadChooseScene() {
    Play(Sound::Progress);
    Load("LevelChoose");
}
void Menu_Buttons::LoadLoading() { Load("LoadingScreen"); }
void Menu_Buttons::LoadTitle() { Load("Title"); }

// ---- the small ones

void GoToStorePage::Click() { engine::OpenUrl(StorePageLink()); }

void MenuClick::Awake() {
    auto* button = GetComponent<engine::Button>();
    if (!button) return;
    // The listener holds a Ref instead of a raw this, so a click that comes after this component
    // is gone does nothing.
    engine::Ref<MenuClick> self(this);
    button->clicked.AddListener([self] {
        if (auto* me = self.get()) me->Play();
    });
}

void MenuClick::Play() {
    SoundFX* fx = SoundFX::_instance;
    if (fx && fx->aS) fx->aS->PlayOneShot(clip, SoundFX::kVolumeScale);
}

void MenuFocus::OnEnable() {
    if (!first) return;
    if (auto* es = world().FindObjectOfType<engine::EventSystem>()) es->SetSelected(first.get());
}

std::string SupportMailLink() {
    // The subject is escaped because it sits in the query part of the link, where reserved
    // characters would be misread.
    return std::string("mailto:") + VORLAN_SUPPORT_MAIL + "?subject=" +
           engine::UrlEscape(std::string("Android-") + "Feedback!") + "&body=" + engine::UrlEscape("");
}

std::string StorePageLink() { return std::string(VORLAN_STORE_URL) + engine::UrlEscape(VORLAN_APP_ID); }

}  // namespace vorlan
