/*
 * Walks the player through a list of instruction templates, filling each with the controls that
 * the last used device and its bindings give at that moment. Floor markers call NextText, which
 * moves the index, shows the new text and brings out the on-screen control that goes with it. Show
 * stores what it wrote the text for, and Update compares this on each call and redraws on a
 * difference. Once the next button is usable past index 4, NextText also calls Finish on the last
 * marker, which fades out and loads the next scene after a delay.
 */
#include "flow/Tutorial.h"

#include <nlohmann/json.hpp>

#include "common/StoredKeys.h"
#include "enemies/PlayerLink.h"
#include "enemies/WalkerLink.h"
#include "flow/ControlsPage.h"
#include "flow/LevelFinish.h"
#include "flow/SceneFlow.h"
#include "platform/app/RunReport.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/Rebinding.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"
#include "presentation/Fader.h"
#include "presentation/SoundFX.h"

namespace vorlan {

namespace {

const auto kCanvasType = engine::RegisterType<TrainingCanvasSettings>("TrainingCanvasSettings")
                             .Field("moveStick", &TrainingCanvasSettings::moveStick)
                             .Field("shootButton", &TrainingCanvasSettings::shootButton)
                             .Field("switchButton", &TrainingCanvasSettings::switchButton)
                             .Field("shieldButton", &TrainingCanvasSettings::shieldButton)
                             .Field("specialButton", &TrainingCanvasSettings::specialButton)
                             .Field("jumpButton", &TrainingCanvasSettings::jumpButton);
const auto kTextType = engine::RegisterType<TutorialText>("TutorialText")
                           .Field("texts", &TutorialText::texts)
                           .Field("text", &TutorialText::text)
                           .Field("index", &TutorialText::index)
                           .Field("canvasButtons", &TutorialText::canvasButtons)
                           .Field("nextButton", &TutorialText::nextButton)
                           .Field("lastAdvanceTutorial", &TutorialText::lastAdvanceTutorial)
                           .Op("NextText", &TutorialText::NextText);
// Finish passes "LoadNext" to Invoke as a string, the same name registered here, so rename the two
// together.
const auto kMarkerType = engine::RegisterType<AdvanceTutorial>("AdvanceTutorial")
                             .Field("used", &AdvanceTutorial::used)
                             .Field("final", &AdvanceTutorial::final)
                             .Field("continueButton", &AdvanceTutorial::continueButton)
                             .Field("ps", &AdvanceTutorial::ps)
                             .Field("floorMask", &AdvanceTutorial::floorMask)
                             .Op("Finish", &AdvanceTutorial::Finish)
                             .Op("LoadNext", &AdvanceTutorial::LoadNext);

// Sizes as WalkerLink::Size() gives them; 1 has no constant because Step treats it as no special
// case.
constexpr int kSmall = 0, kLarge = 2;

// ---- the controls as the instructions name them

const engine::ActionSlot* Slot(std::string_view id) {
    // An id that no action carries gives null, which KeysOf and PadsOf turn into an empty string
    // and Verb into the hint to bind something.
    for (const engine::ActionSlot& s : ControlActions())
        if (id == s.id) return &s;
    return nullptr;
}

// {"D", "RIGHT"} becomes "D or RIGHT" and a single name stays bare. No names give "", which
// callers read as nothing bound.
std::string JoinOr(const std::vector<std::string>& names) {
    std::string out;
    for (size_t i = 0; i < names.size(); ++i) {
        if (i > 0) out += " or ";
        out += names[i];
    }
    return out;
}

// Every key of the action, main one first; "the left mouse button" too when
// the button takes it.
std::string KeysOf(const engine::InputBindings& b, std::string_view action) {
    std::vector<std::string> names;
    const engine::ActionSlot* s = Slot(action);
    // Entries of Key::None are dropped, so an action holding nothing else reads as unbound.
    if (s)
        if (const std::vector<engine::Key>* keys = engine::SlotKeys(b, *s))
            for (engine::Key k : *keys)
                if (k != engine::Key::None) names.push_back(KeyLabel(k));
    // Only mouse button 0 has a wording, and it follows the keys, as in "F or the left mouse
    // button".
    if (s && s->part == engine::ActionSlot::Part::Button)
        if (const engine::ButtonBinding* bb = b.FindButton(s->binding))
            for (int m : bb->mouseButtons)
                if (m == 0) names.emplace_back("the left mouse button");
    return JoinOr(names);
}

// Both axes of a stick share a name because the caller adds the direction. Null for other axes
// sends PadMove to the pad buttons alone and PadAim to its mouse wording.
const char* StickName(engine::ControllerAxis a) {
    switch (a) {
        case engine::ControllerAxis::LeftX:
        case engine::ControllerAxis::LeftY: return "the left stick";
        case engine::ControllerAxis::RightX:
        case engine::ControllerAxis::RightY: return "the right stick";
        default: return nullptr;
    }
}

std::string PadsOf(const engine::InputBindings& b, std::string_view action) {
    std::vector<std::string> names;
    if (const engine::ActionSlot* s = Slot(action))
        if (const std::vector<engine::ControllerButton>* pads = engine::SlotPads(b, *s))
            for (engine::ControllerButton p : *pads) names.push_back(PadLabel(p));
    return JoinOr(names);
}

// "hold D or RIGHT", or what to do when nothing is bound: no instruction may
// name a control the player does not have.
std::string Verb(const char* verb, const std::string& controls) {
    if (controls.empty()) return "first give it a key or button under OPTIONS > CONTROLS";
    return std::string(verb) + " " + controls;
}

// With the left stick on "Horizontal" and a pad button labelled X on MoveRight, this gives "push
// the left stick right or hold X". With neither, Verb returns its hint.
std::string PadMove(const engine::InputBindings& b, bool right) {
    std::string stick;
    if (const engine::AxisBinding* a = b.FindAxis("Horizontal"); a && a->hasControllerAxis)
        if (const char* n = StickName(a->controllerAxis)) stick = std::string("push ") + n + (right ? " right" : " left");
    const std::string pads = PadsOf(b, right ? "MoveRight" : "MoveLeft");
    if (stick.empty()) return Verb("hold", pads);
    return pads.empty() ? stick : stick + " or hold " + pads;
}

std::string PadAim(const engine::InputBindings& b) {
    if (const engine::AxisBinding* a = b.FindAxis("Aim"); a && a->hasControllerAxis)
        if (const char* n = StickName(a->controllerAxis)) return std::string("push ") + n + " up";
    return "hold the left mouse button and move the mouse up";
}

}  // namespace

// ---- TrainingCanvasSettings

void TrainingCanvasSettings::Link() {
    // Runs from Start and from TutorialText::Buttons, in either order; fill leaves set fields
    // alone, so a repeat changes nothing already found. Without the canvas the fields stay empty
    // and a later call can try again.
    engine::Object* canvas = world().Find("ControlsCanvas");
    if (!canvas) return;
    auto fill = [&](engine::ObjectRef& field, std::string_view name) {
        if (field) return;
        if (engine::Transform* t = canvas->transform().Find(name)) field = &t->gameObject();
    };
    fill(moveStick, "MoveStick");
    fill(shootButton, "ShootButton");
    fill(switchButton, "SwitchButton");
    // The scene object is called "TraitButton", like the "Trait" action; the string must match the
    // object, not the field.
    fill(shieldButton, "TraitButton");
    fill(specialButton, "SpecialButton");
    fill(jumpButton, "JumpButton");
}

// ---- the words

TutorialInput CurrentTutorialInput() {
    // Whatever is neither touch nor controller counts as Keys, so there is always a wording to
    // show.
    switch (engine::Input::Current().lastDevice()) {
        case engine::InputDevice::Touch: return TutorialInput::Touch;
        case engine::InputDevice::Controller: return TutorialInput::Pad;
        default: return TutorialInput::Keys;
    }
}

std::string TutorialPhrase(std::string_view control, TutorialInput in, const engine::InputBindings& b) {
    const bool touch = in == TutorialInput::Touch, pad = in == TutorialInput::Pad;
    // Knows only pads and keys. Each use below deals with touch first, as touch would otherwise
    // get key names.
    auto bound = [&](std::string_view action) { return pad ? PadsOf(b, action) : KeysOf(b, action); };
    if (control == "next") return touch ? "tap NEXT" : pad ? "press A" : "press ENTER";
    if (control == "walk") {
        if (touch) return "put a thumb on the stick at the bottom left and push it right";
        return pad ? PadMove(b, true) : Verb("hold", KeysOf(b, "MoveRight"));
    }
    if (control == "back") {
        if (touch) return "push the stick left";
        return pad ? PadMove(b, false) : Verb("hold", KeysOf(b, "MoveLeft"));
    }
    if (control == "fire") return touch ? "hold the fire button at the bottom right" : Verb("hold", bound("Fire"));
    if (control == "aim") {
        if (touch) return "slide the fire button up while you hold it";
        return pad ? PadAim(b) : "hold the left mouse button and move the mouse up";
    }
    if (control == "jump") return touch ? "push the stick up" : Verb("press", bound("Jump"));
    if (control == "hover") return touch ? "keep the stick pushed up as you fall" : Verb("hold", bound("Jump")) + " as you fall";
    if (control == "switch") return touch ? "tap the switch button" : Verb("press", bound("SwitchGun"));
    if (control == "shield") return touch ? "hold the shield button" : Verb("hold", bound("Trait"));
    if (control == "special") return touch ? "hold the special button" : Verb("hold", bound("Special"));
    // Whole sentences that only some inputs have: touch has no dash, and
    // pauses with the device's own back button.
    if (control == "dashtip") {
        if (touch) return "";
        // With E for right and Q for left the tip is " Dash with E or Q.". Its leading space lets
        // a template put {dashtip} straight after a full stop, with no stray space when the tip is
        // empty.
        const std::string left = bound("DashLeft"), right = bound("DashRight");
        std::vector<std::string> both;
        for (const std::string* d : {&right, &left})
            if (!d->empty()) both.push_back(*d);
        return both.empty() ? "" : " Dash with " + JoinOr(both) + ".";
    }
    if (control == "pausetip") {
        if (touch) return "";
        const std::string pause = bound("Pause");
        return pause.empty() ? "" : " " + pause + " pauses.";
    }
    return "{" + std::string(control) + "}";
}

// Copies plain text up to each brace pair, then the phrase in its place. With only D on MoveRight,
// "Go! {walk}." copies "Go! ", gets "hold D", capitalises it because the output ends in "! ", and
// finishes as "Go! Hold D.".
std::string FillTutorialText(std::string_view text, TutorialInput in, const engine::InputBindings& b) {
    std::string out;
    size_t at = 0;
    while (at < text.size()) {
        const size_t open = text.find('{', at);
        const size_t close = open == std::string_view::npos ? open : text.find('}', open);
        // An opening brace that is never closed ends the loop, and the rest is copied as it
        // stands, brace included.
        if (close == std::string_view::npos) break;
        out.append(text.substr(at, open - at));
        std::string phrase = TutorialPhrase(text.substr(open + 1, close - open - 1), in, b);
        // At the start of a sentence the phrase takes a capital.
        const bool sentence = out.empty() || out.ends_with(". ") || out.ends_with("! ") || out.ends_with("\n");
        // Phrases starting with a space or a brace pass unchanged: the tips carry their own
        // capital, and an unknown name must stay as written.
        if (sentence && !phrase.empty() && phrase[0] >= 'a' && phrase[0] <= 'z')
            phrase[0] = static_cast<char>(phrase[0] - 'a' + 'A');
        out += phrase;
        at = close + 1;
    }
    out.append(text.substr(at));
    return out;
}

// ---- TutorialText

int TutorialText::Step(int index, int size, int amount) {
    // Going one at a time, a small mech moves from 6 to 8 and from 9 to 11, while a large one
    // moves from 7 to 9 and from 10 to 12. At those indices the given amount is ignored.
    if ((index == 6 || index == 9) && size == kSmall) return 2;
    if ((index == 7 || index == 10) && size == kLarge) return 2;
    return amount;
}

TrainingCanvasSettings* TutorialText::Buttons() {
    // Looks for the mech again on each call while the ref is empty, so NextText can pick up one
    // that was not there at Start. Link is called here because the component's own Start may not
    // have run yet. The result can be null.
    if (!canvasButtons)
        if (engine::Transform* mech = PlayerLink::Mech()) {
            canvasButtons = mech->gameObject().GetComponent<TrainingCanvasSettings>();
            if (TrainingCanvasSettings* c = canvasButtons.get()) c->Link();
        }
    return canvasButtons.get();
}

void TutorialText::Start() {
    // For runs judged from outside: where the lessons stand.
    static const bool reported = [] {
        // The static makes this register once per process, however often the scene starts. The
        // callback looks up the current TutorialText when asked rather than holding this one,
        // which may be gone by then; with none it reports a JSON null.
        engine::RunReport::Register("tutorial", [] {
            TutorialText* t = engine::CurrentWorld().FindObjectOfType<TutorialText>();
            if (!t) return nlohmann::json();
            return nlohmann::json{{"index", t->index}, {"text", t->shownText_}, {"seen", t->seen_}};
        });
        return true;
    }();
    (void)reported;
    if (!text) text = GetComponent<engine::Text>();
    // Every control waits for its instruction; a respawned or late mech is
    // caught by the next instruction.
    if (TrainingCanvasSettings* c = Buttons())
        for (engine::ObjectRef* r : {&c->moveStick, &c->shootButton, &c->switchButton, &c->shieldButton,
                                     &c->specialButton, &c->jumpButton})
            if (engine::Object* o = r->get()) o->SetActive(false);
    Show();
    SelectNext();
}

void TutorialText::Show() {
    shownFor_ = CurrentTutorialInput();
    const engine::Input& input = engine::Input::Current();
    // These values and shownFor_ are what Update compares. Text written without going through here
    // would not match them.
    shownIndex_ = index;
    shownInput_ = &input;
    shownBindings_ = input.bindingsVersion();
    if (index < 0 || static_cast<size_t>(index) >= texts.size()) return;
    // Redrawing the same instruction, after a rebound key for instance, adds no second entry.
    if (seen_.empty() || seen_.back() != index) seen_.push_back(index);
    shownText_ = FillTutorialText(texts[static_cast<size_t>(index)], shownFor_, input.bindings());
    if (engine::Text* t = text.get()) t->SetText(shownText_);
}

// Keys and the controller reach the button through the interface's focus.
void TutorialText::SelectNext() {
    engine::Button* b = nextButton.get();
    // Focus is given only when nothing else holds it, so a selection already made stays. Update
    // calls this each time, which is how the button gains focus after being enabled later.
    if (!b || !b->interactable) return;
    if (auto* es = world().FindObjectOfType<engine::EventSystem>())
        if (!es->selected()) es->SetSelected(&b->gameObject());
}

void TutorialText::Update() {
    const TutorialInput in = CurrentTutorialInput();
    // Another input, instruction or binding (a rebound key) shows at once.
    const engine::Input& input = engine::Input::Current();
    // The Input object is compared as well as its version, since a different Input could carry the
    // same version number.
    if (index >= 0 && static_cast<size_t>(index) < texts.size() &&
        (in != shownFor_ || index != shownIndex_ || &input != shownInput_ || input.bindingsVersion() != shownBindings_))
        Show();
    // The controls step aside for keys and controllers; the revealed ones
    // come back with a touch, the others stay away.
    if (in == TutorialInput::Touch)
        for (const engine::ObjectRef& r : revealed_)
            if (engine::Object* o = r.get(); o && !o->activeSelf()) o->SetActive(true);
    SelectNext();
}

// The control is remembered even when it stays hidden, so Update can bring it out on touch. The
// raw device is read because CurrentTutorialInput folds other devices into Keys, while only a
// keyboard or controller should hold the control back.
void TutorialText::Reveal(const engine::ObjectRef& control) {
    engine::Object* o = control.get();
    if (!o) return;
    revealed_.emplace_back(o);
    const engine::InputDevice d = engine::Input::Current().lastDevice();
    if (d != engine::InputDevice::Keyboard && d != engine::InputDevice::Controller) o->SetActive(true);
}

// The throb component is found by name; a control without one is passed over.
void TutorialText::Pulse(const engine::ObjectRef& control, bool on) {
    if (engine::Object* o = control.get())
        if (engine::Component* throb = o->GetComponent("Throb")) throb->Call("SetThrob", on);
}

void TutorialText::NextText(int amount) {
    const int last = static_cast<int>(texts.size()) - 1;
    if (index < last) {
        // The clamp keeps a double step inside the list: with 12 texts last is 11, so a large mech
        // at 10 stops at 11 instead of 12.
        index = std::min(index + Step(index, WalkerLink::Size(), amount), last);
        Show();
    }
    engine::Button* next = nextButton.get();
    // Index 1 below turns the button off, so here a usable one has been enabled again, as a final
    // marker does with its continueButton. At the last text the index no longer moves, but this
    // check still runs, so another press can finish.
    if (index > 4 && next && next->interactable)
        if (AdvanceTutorial* end = lastAdvanceTutorial.get()) end->Finish();

    TrainingCanvasSettings* c = Buttons();
    if (!c) return;
    // Works on the index after the step, so a control appears together with its instruction.
    switch (index) {
        case 1:
            Reveal(c->moveStick);
            if (next) next->SetInteractable(false);
            break;
        case 2:
            Reveal(c->shootButton);
            Pulse(c->shootButton, true);
            break;
        case 5:
            Reveal(c->switchButton);
            Pulse(c->shootButton, false);
            Pulse(c->switchButton, true);
            break;
        case 7:
            Reveal(c->shieldButton);
            Pulse(c->switchButton, false);
            Pulse(c->shieldButton, true);
            break;
        // Small mechs skip 10 and large ones skip 11, so both indices do the same work. The switch
        // button's throb is stopped here too, because a small mech also skips 7, where it would
        // have ended.
        case 10:
        case 11:
            // The timer is reached by component and field name through the type registry, so
            // renaming either would skip this step without a message; only a failed set is logged.
            if (engine::Transform* mech = PlayerLink::Mech())
                if (engine::Component* control = mech->gameObject().GetComponent("VorlanControl"))
                    if (const engine::FieldInfo* f = control->type().FindField("special1Timer")) {
                        // Setting a field needs a context for object references and templates. A
                        // plain number uses neither, so this one is empty.
                        struct NoRefs : engine::FieldContext {
                            void DeferRef(std::string, std::function<void(engine::Object*)>) override {}
                            std::shared_ptr<const engine::ObjectTemplate> FindTemplate(std::string_view,
                                                                                       std::string&) override {
                                return nullptr;
                            }
                        } ctx;
                        std::string err;
                        if (!f->set(*control, nlohmann::json(1.0f), ctx, err)) engine::log::Warn("tutorial: ", err);
                    }
            Reveal(c->specialButton);
            Pulse(c->shieldButton, false);
            Pulse(c->switchButton, false);
            Pulse(c->specialButton, true);
            break;
        default: break;
    }
}

// ---- AdvanceTutorial

void AdvanceTutorial::Start() {
    if (!ps) ps = gameObject().GetComponentInChildren<engine::ParticleSystem>(true);
    const engine::Vec3 p = transform().position();
    // Casts down from the marker and puts the particles on the floor point, at z 0. When nothing
    // in floorMask lies below, they stay where they were.
    engine::RaycastHit2D hit = engine::Physics2D::Raycast({p.x, p.y}, {0, -1}, engine::kInfiniteCast, floorMask);
    if (!hit) return;
    if (engine::ParticleSystem* s = ps.get()) s->transform().SetPosition({hit.point.x, hit.point.y, 0});
}

void AdvanceTutorial::OnTriggerEnter2D(engine::Collider2D& other) {
    if (used || !other.gameObject().CompareTag("Player")) return;
    // Set before anything else, so coming through again, or with a second collider, does not move
    // the text twice.
    used = true;
    // Must come before the button is enabled below. Where continueButton is also the tutorial's
    // nextButton, the other order would let this same step call Finish, before the player could
    // read the new text.
    if (auto* t = world().FindObjectOfType<TutorialText>()) t->NextText(1);
    if (engine::ParticleSystem* s = ps.get()) {
        s->Emit(kBurst);
        s->Stop();
    }
    if (final)
        if (engine::Button* b = continueButton.get()) b->SetInteractable(true);
}

void AdvanceTutorial::Finish() {
    // Without this guard a second call would start the fade again and schedule another load.
    if (finished) return;
    finished = true;
    // As over a level's finish line, the mech takes no more input.
    if (FinishLevel::onPlayerFinished) FinishLevel::onPlayerFinished();
    if (engine::Button* b = continueButton.get()) b->SetInteractable(false);
    if (SoundFX* fx = SoundFX::_instance) fx->PlayProgress();
    if (Fader* f = Fader::_instance) f->Fade();
    // Stored before the load is scheduled, so the value is in place when the loading scene opens.
    keys::LevelLoad.Set(kNextLevelLoad);
    Invoke("LoadNext", kLoadDelay);
}

void AdvanceTutorial::LoadNext() { world().LoadScene(std::string(scenes::LoadingScreen)); }

}  // namespace vorlan
