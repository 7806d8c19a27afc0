/*
 * Finds the key and button lists that action slots point to, swaps entries between them and saves
 * the result as JSON. Keys and Pads turn a slot into a list; the lookups, both rebinding calls and
 * SlotsOverride go through them. Rebind holds the swap once for both kinds and gets Keys or Pads
 * as a function. The front of a list is the main entry and the rest are alternates, an order the
 * whole file relies on.
 */
#include "Rebinding.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "NameMatch.h"
#include "platform/store/PrefStore.h"

namespace engine {

namespace {

using Json = nlohmann::json;
using Part = ActionSlot::Part;

// The pointer goes into the vector and is good only until the vector grows.
template <class T>
T* Named(std::vector<T>& list, const char* name) {
    for (auto& e : list)
        if (NamesMatch(e.name, name)) return &e;
    return nullptr;
}

template <class T>
T& NamedOrNew(std::vector<T>& list, const char* name) {
    if (T* e = Named(list, name)) return *e;
    T e;
    e.name = name;
    list.push_back(std::move(e));
    return list.back();
}

// With `create` a missing binding is added, so the result is never null; without it nothing is
// changed and a missing binding gives null.
std::vector<Key>* Keys(InputBindings& b, const ActionSlot& s, bool create) {
    if (s.part == Part::Button) {
        ButtonBinding* bt = create ? &NamedOrNew(b.buttons, s.binding) : Named(b.buttons, s.binding);
        return bt ? &bt->keys : nullptr;
    }
    AxisBinding* a = create ? &NamedOrNew(b.axes, s.binding) : Named(b.axes, s.binding);
    if (!a) return nullptr;
    return s.part == Part::Positive ? &a->positive : &a->negative;
}

std::vector<ControllerButton>* Pads(InputBindings& b, const ActionSlot& s, bool create) {
    if (s.part == Part::Button) {
        ButtonBinding* bt = create ? &NamedOrNew(b.buttons, s.binding) : Named(b.buttons, s.binding);
        return bt ? &bt->controllerButtons : nullptr;
    }
    AxisBinding* a = create ? &NamedOrNew(b.axes, s.binding) : Named(b.axes, s.binding);
    if (!a) return nullptr;
    return s.part == Part::Positive ? &a->controllerPositive : &a->controllerNegative;
}

// The swap, for keys and for buttons alike.
template <class T, class ListOf>
void Rebind(InputBindings& b, std::span<const ActionSlot> slots, size_t which, T value, ListOf listOf) {
    if (which >= slots.size()) return;
    // This is the only call that may add a binding and so move the vector's elements. It must come
    // before the loop, whose lookups do not create, or `mine` would dangle.
    std::vector<T>& mine = *listOf(b, slots[which], true);
    std::optional<T> old;
    if (!mine.empty()) old = mine.front();
    // It is the main one already, so no list is touched.
    if (old && *old == value) return;
    for (size_t i = 0; i < slots.size(); ++i) {
        if (i == which) continue;
        std::vector<T>* other = listOf(b, slots[i], false);
        if (!other || std::find(other->begin(), other->end(), value) == other->end()) continue;
        // Guards against a duplicate. If this slot gives up Space for W, another slot's [W, Enter]
        // becomes [Space, Enter], but [W, Space] just loses W and becomes [Space].
        bool hasOld = old && std::find(other->begin(), other->end(), *old) != other->end();
        for (auto it = other->begin(); it != other->end();) {
            if (*it != value) {
                ++it;
            } else if (old && !hasOld) {
                *it = *old;
                hasOld = true;
                ++it;
            } else {
                // There is nothing to give in exchange, or the other list has it already. erase
                // returns the next element, so the loop does not step again.
                it = other->erase(it);
            }
        }
    }
    // Within its own list the new one moves to the front; the old main one
    // stays only if the new one was an alternate already (they trade places).
    auto at = std::find(mine.begin(), mine.end(), value);
    if (at != mine.end()) {
        // Choosing W in [Space, W] gives [W, Space].
        std::iter_swap(mine.begin(), at);
    } else if (!mine.empty()) {
        // Choosing W in [Space, E] gives [W, E]; Space leaves this list.
        mine.front() = value;
    } else {
        mine.push_back(value);
    }
}

}  // namespace

const std::vector<Key>* SlotKeys(const InputBindings& b, const ActionSlot& s) {
    // The cast does not lead to a write, because `create` is false.
    return Keys(const_cast<InputBindings&>(b), s, false);
}
const std::vector<ControllerButton>* SlotPads(const InputBindings& b, const ActionSlot& s) {
    return Pads(const_cast<InputBindings&>(b), s, false);
}

Key MainKey(const InputBindings& b, const ActionSlot& s) {
    const std::vector<Key>* k = SlotKeys(b, s);
    return k && !k->empty() ? k->front() : Key::None;
}
std::optional<ControllerButton> MainPad(const InputBindings& b, const ActionSlot& s) {
    const std::vector<ControllerButton>* p = SlotPads(b, s);
    if (!p || p->empty()) return std::nullopt;
    return p->front();
}

void RebindKey(InputBindings& b, std::span<const ActionSlot> slots, size_t which, Key key) {
    if (key == Key::None) return;
    Rebind(b, slots, which, key, [](InputBindings& bb, const ActionSlot& s, bool c) { return Keys(bb, s, c); });
}
void RebindPad(InputBindings& b, std::span<const ActionSlot> slots, size_t which, ControllerButton pad) {
    // Count and anything above it are no real buttons and would have no place in a list.
    if (pad >= ControllerButton::Count) return;
    Rebind(b, slots, which, pad, [](InputBindings& bb, const ActionSlot& s, bool c) { return Pads(bb, s, c); });
}

// Writes the full lists, alternates included, for the given slots only. A missing binding or an
// empty list comes out as an empty array, not as an absent field.
std::string SlotsOverride(const InputBindings& b, std::span<const ActionSlot> slots) {
    Json out = Json::object();
    for (const ActionSlot& s : slots) {
        Json keys = Json::array(), pads = Json::array();
        if (auto* k = SlotKeys(b, s))
            for (Key key : *k) keys.push_back(KeyName(key));
        if (auto* p = SlotPads(b, s))
            for (ControllerButton c : *p) pads.push_back(ControllerButtonName(c));
        if (s.part == Part::Button) {
            Json& e = out["buttons"][s.binding];
            e["keys"] = keys;
            e["controller"] = pads;
        } else {
            bool pos = s.part == Part::Positive;
            // The two directions of an axis are separate slots but share this object, each filling
            // its own two fields.
            Json& e = out["axes"][s.binding];
            e[pos ? "positive" : "negative"] = keys;
            e[pos ? "controllerPositive" : "controllerNegative"] = pads;
        }
    }
    return out.dump();
}

void StoreBindings(PrefStore& store, const InputBindings& b, std::span<const ActionSlot> slots) {
    store.SetString(kStoredBindingsKey, SlotsOverride(b, slots));
}

void ApplyStoredBindings(const PrefStore& store, InputBindings& b) {
    // With nothing stored, `b` keeps its bindings as they are.
    if (!store.HasKey(kStoredBindingsKey)) return;
    b.MergeText(store.GetString(kStoredBindingsKey), std::string("stored settings ") + kStoredBindingsKey);
}

}  // namespace engine
