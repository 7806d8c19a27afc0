#pragma once
// Rebinding by the player: each action of a controls page names where its
// main key and its main controller button live in the bindings (a button, or
// one direction of an axis). A new key or button taken from another action
// swaps: that action gets the one this action had. What the player changed
// is kept in the stored settings as a bindings override of the same form as
// bindings.json, merged over the defaults at start.
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "InputBindings.h"

namespace engine {

class PrefStore;

struct ActionSlot {
    enum class Part : unsigned char { Button, Positive, Negative };
    const char* id;       // the action's own name (rows, tests)
    const char* binding;  // the axis or button it lives in
    Part part = Part::Button;
};

// The stored settings key of the player's bindings.
inline constexpr const char* kStoredBindingsKey = "input.bindings";

// The action's keys and controller buttons in `b`; null when the binding is
// missing (the setters add it).
const std::vector<Key>* SlotKeys(const InputBindings& b, const ActionSlot& s);
const std::vector<ControllerButton>* SlotPads(const InputBindings& b, const ActionSlot& s);
Key MainKey(const InputBindings& b, const ActionSlot& s);  // Key::None if none
std::optional<ControllerButton> MainPad(const InputBindings& b, const ActionSlot& s);

// Makes `key` the main key of slots[which]; any other slot holding it gets the
// old main key of slots[which] in its place (or loses it, when there was none).
void RebindKey(InputBindings& b, std::span<const ActionSlot> slots, size_t which, Key key);
void RebindPad(InputBindings& b, std::span<const ActionSlot> slots, size_t which, ControllerButton pad);

// The slots' keys and buttons as an override, and its storing.
std::string SlotsOverride(const InputBindings& b, std::span<const ActionSlot> slots);
void StoreBindings(PrefStore& store, const InputBindings& b, std::span<const ActionSlot> slots);
// Merges the stored override (if any) over `b`; a bad one is logged and skipped.
void ApplyStoredBindings(const PrefStore& store, InputBindings& b);

}  // namespace engine
