#pragma once
// The controls page of the options panel: every action with its key and its
// controller button. Choosing a cell waits for the new key or button (the
// menus hear nothing meanwhile); one taken from another action swaps with it,
// Escape or a tap elsewhere cancels. Changes are stored at once; "reset to
// defaults" forgets them.
#include <span>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/Handle.h"
#include "platform/input/Rebinding.h"
#include "platform/ui/Text.h"

namespace vorlan {

// The page's rows, top to bottom.
std::span<const engine::ActionSlot> ControlActions();
// What a cell shows: a key or controller button as the player knows it.
std::string KeyLabel(engine::Key k);
std::string PadLabel(engine::ControllerButton b);

// One cell: the key (pad false) or controller button of one action.
class ControlsBinding : public engine::Component {
public:
    std::string action;  // an id of ControlActions()
    bool pad = false;
    engine::Ref<engine::Text> label;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // Starts waiting for the new key or button (a click on the cell).
    void Listen();
    void Cancel();
    bool listening() const { return listening_; }
    void Show();

private:
    int Slot() const;
    bool listening_ = false;
    int64_t since_ = 0;  // the input frame the wait began in
};

// On the page's root.
class ControlsPage : public engine::Component {
public:
    engine::ObjectRef returnTo;  // shown again by Back

    void OnEnable() override;
    // Opened from the pause menu: the game resuming (the pause button) takes the page away too.
    void Update() override;
    void ResetDefaults();
    void Back();
    void ShowAll();

private:
    bool openedPaused_ = false;
};

// On the options panel's CONTROLS button: makes the page (once) and shows it
// in the panel's place.
class OpenControlsPage : public engine::Component {
public:
    engine::TemplateRef page;
    engine::ObjectRef panel;  // the options canvas to hide meanwhile
    engine::ObjectRef instance;

    void Open();
};

}  // namespace vorlan
