/*
 * Shows and changes the input bindings, one ControlsBinding cell per key or controller button.
 * Listen puts a cell in waiting and captures menu navigation; its Update then takes the first new
 * press, rebinds a copy of the bindings, installs and stores it, and redraws the page. Each way
 * out of waiting must release the capture, which is global to the menus. OpenControlsPage creates
 * the page once and swaps it with the options panel, and Back swaps them again.
 */
#include "flow/ControlsPage.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "common/GVars.h"
#include "platform/app/UiBridge.h"
#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/store/Prefs.h"
#include "platform/ui/EventSystem.h"

namespace vorlan {

namespace {

using engine::ActionSlot;
using Part = ActionSlot::Part;

// A position in this table is the slot number that Slot returns and the rebinding calls take. An
// axis such as Horizontal fills two rows, one for its negative and one for its positive part.
constexpr ActionSlot kActions[] = {
    {"MoveLeft", "Horizontal", Part::Negative},
    {"MoveRight", "Horizontal", Part::Positive},
    {"Jump", "Jump"},
    {"Fire", "Fire1"},
    {"Special", "Special"},
    {"Trait", "Trait"},
    {"SwitchGun", "SwitchGun"},
    {"DashLeft", "Dash", Part::Negative},
    {"DashRight", "Dash", Part::Positive},
    {"Pause", "Cancel"},
};

const auto kBindingType = engine::RegisterType<ControlsBinding>("ControlsBinding")
                              .Field("action", &ControlsBinding::action)
                              .Field("pad", &ControlsBinding::pad)
                              .Field("label", &ControlsBinding::label)
                              .Op("Listen", &ControlsBinding::Listen);
const auto kPageType = engine::RegisterType<ControlsPage>("ControlsPage")
                           .Field("returnTo", &ControlsPage::returnTo)
                           .Op("ResetDefaults", &ControlsPage::ResetDefaults)
                           .Op("Back", &ControlsPage::Back);
const auto kOpenType = engine::RegisterType<OpenControlsPage>("OpenControlsPage")
                           .Field("page", &OpenControlsPage::page)
                           .Field("panel", &OpenControlsPage::panel)
                           .Op("Open", &OpenControlsPage::Open);

std::string Upper(std::string s) {
    // The cast to unsigned char matters: toupper is undefined for negative char values other than
    // EOF.
    std::transform(s.begin(), s.end(), s.begin(),
                   [](char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); });
    return s;
}

// The first key pressed this frame, if any.
engine::Key PressedKey(const engine::Input& in) {
    // If several keys go down in one frame, the lowest-numbered one wins.
    for (int k = 1; k < engine::kKeyCount; ++k)
        if (in.KeyPressed(static_cast<engine::Key>(k))) return static_cast<engine::Key>(k);
    return engine::Key::None;
}
int PressedPad(const engine::Input& in) {
    for (int b = 0; b < engine::kControllerButtonCount; ++b)
        if (in.ControllerPressed(static_cast<engine::ControllerButton>(b))) return b;
    // The search starts at button 0, so 0 is a real result and "none" has to be -1.
    return -1;
}

}  // namespace

std::span<const ActionSlot> ControlActions() { return kActions; }

std::string KeyLabel(engine::Key k) {
    using engine::Key;
    // Only keys that need a different wording are listed; the rest use the engine's name in
    // capitals.
    switch (k) {
        case Key::None: return "-";
        case Key::LeftArrow: return "LEFT";
        case Key::RightArrow: return "RIGHT";
        case Key::UpArrow: return "UP";
        case Key::DownArrow: return "DOWN";
        case Key::LeftCtrl: return "LEFT CTRL";
        case Key::RightCtrl: return "RIGHT CTRL";
        case Key::LeftShift: return "LEFT SHIFT";
        case Key::RightShift: return "RIGHT SHIFT";
        case Key::LeftAlt: return "LEFT ALT";
        case Key::RightAlt: return "RIGHT ALT";
        default: break;
    }
    std::string n = engine::KeyName(k);
    // A name like "Digit7" is shown as "7".
    if (n.rfind("Digit", 0) == 0) return n.substr(5);
    return Upper(n);
}

std::string PadLabel(engine::ControllerButton b) {
    using engine::ControllerButton;
    switch (b) {
        case ControllerButton::LeftShoulder: return "LB";
        case ControllerButton::RightShoulder: return "RB";
        case ControllerButton::LeftStick: return "LEFT STICK";
        case ControllerButton::RightStick: return "RIGHT STICK";
        case ControllerButton::DPadUp: return "D-PAD UP";
        case ControllerButton::DPadDown: return "D-PAD DOWN";
        case ControllerButton::DPadLeft: return "D-PAD LEFT";
        case ControllerButton::DPadRight: return "D-PAD RIGHT";
        default: return Upper(engine::ControllerButtonName(b));
    }
}

// ---- a cell

int ControlsBinding::Slot() const {
    for (size_t i = 0; i < std::size(kActions); ++i)
        if (action == kActions[i].id) return static_cast<int>(i);
    // Show and Listen both stop on -1, so a cell with an unknown action keeps its text and cannot
    // start waiting.
    return -1;
}

void ControlsBinding::OnEnable() { Show(); }

void ControlsBinding::OnDisable() {
    // A cell hidden while waiting gets no more updates to end the wait, and the menus would stay
    // without navigation.
    if (listening_) Cancel();
}

void ControlsBinding::Show() {
    engine::Text* t = label.get();
    int i = Slot();
    if (!t || i < 0) return;
    if (listening_) {
        t->SetText(pad ? "PRESS A BUTTON" : "PRESS A KEY");
        return;
    }
    const engine::InputBindings& b = engine::Input::Current().bindings();
    if (pad) {
        // An action without a controller button shows a dash.
        auto p = engine::MainPad(b, kActions[i]);
        t->SetText(p ? PadLabel(*p) : "-");
    } else {
        t->SetText(KeyLabel(engine::MainKey(b, kActions[i])));
    }
}

void ControlsBinding::Listen() {
    if (Slot() < 0) return;
    // One cell waits at a time.
    std::vector<ControlsBinding*> cells;
    transform().root().gameObject().GetComponentsInChildren(cells);
    // This must come before the capture below, because Cancel releases it: done afterwards, it
    // would give navigation back to the menus while this cell waits.
    for (ControlsBinding* c : cells)
        if (c != this && c->listening()) c->Cancel();
    listening_ = true;
    // A wait begun in frame 100 accepts presses from frame 101 on.
    since_ = engine::Input::Current().frame();
    engine::SetNavigationCaptured(true);
    Show();
}

void ControlsBinding::Cancel() {
    listening_ = false;
    engine::SetNavigationCaptured(false);
    Show();
}

void ControlsBinding::Update() {
    if (!listening_) return;
    engine::Input& in = engine::Input::Current();
    if (in.frame() <= since_) return;  // the press that chose the cell is not the new one
    bool pointer = in.MousePressed(0) || std::any_of(in.touches().begin(), in.touches().end(), [](const engine::Touch& t) {
                       return t.phase == engine::TouchPhase::Began;
                   });
    // Tested before any binding, for controller cells too, so Escape can never be assigned to an
    // action here.
    if (in.KeyPressed(engine::Key::Escape) || pointer) return Cancel();
    // Listen turned away cells without a slot, so the index is used unchecked below.
    int i = Slot();
    // A copy is edited, and the live bindings change only when it is installed whole.
    engine::InputBindings b = in.bindings();
    if (pad) {
        int p = PressedPad(in);
        // Nothing pressed yet: the cell goes on waiting.
        if (p < 0) return;
        engine::RebindPad(b, kActions, static_cast<size_t>(i), static_cast<engine::ControllerButton>(p));
    } else {
        engine::Key k = PressedKey(in);
        if (k == engine::Key::None) return;
        engine::RebindKey(b, kActions, static_cast<size_t>(i), k);
    }
    in.SetBindings(std::move(b));
    engine::StoreBindings(engine::Prefs::Instance(), in.bindings(), kActions);
    // Cleared before the redraw, or Show would put the prompt back instead of the new binding.
    listening_ = false;
    engine::SetNavigationCaptured(false);
    if (auto* page = transform().root().gameObject().GetComponent<ControlsPage>())
        page->ShowAll();  // a swap changed another cell too
    else
        Show();
}

// ---- the page

void ControlsPage::ShowAll() {
    std::vector<ControlsBinding*> cells;
    gameObject().GetComponentsInChildren(cells);
    for (ControlsBinding* c : cells) c->Show();
}

// Sampled on each showing, since the same page object is used again and may be opened from a
// paused game or elsewhere.
void ControlsPage::OnEnable() { openedPaused_ = GVars::paused; }

void ControlsPage::Update() {
    // Opened while not paused, the page stays until Back. Here the panel in returnTo is not shown
    // again, unlike in Back.
    if (openedPaused_ && !GVars::paused) gameObject().SetActive(false);
}

void ControlsPage::ResetDefaults() {
    engine::Input& in = engine::Input::Current();
    in.SetBindings(in.defaultBindings());
    // The stored copy is removed instead of being overwritten with the defaults.
    engine::Prefs::DeleteKey(engine::kStoredBindingsKey);
    ShowAll();
}

void ControlsPage::Back() {
    // The page is only hidden, so the next Open can show the same object.
    gameObject().SetActive(false);
    if (engine::Object* o = returnTo.get()) o->SetActive(true);
}

// ---- the button that opens it

void OpenControlsPage::Open() {
    engine::Object* p = instance.get();
    if (!p) {
        // Leaving before the panel is hidden keeps the options on screen when no page can be made.
        if (!page) return;
        p = world().Instantiate(page, {0, 0, 0}, engine::Quat::Identity());
        if (!p) return;
        instance = p;
    }
    // Set on every opening, so Back returns to the panel of the button used last.
    if (auto* cp = p->GetComponent<ControlsPage>()) cp->returnTo = panel;
    if (engine::Object* o = panel.get()) o->SetActive(false);
    p->SetActive(true);
}

}  // namespace vorlan
