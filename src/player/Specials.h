#pragma once
// The special meter's payoff and the Behemoth's shield, run from the normal
// state's frame: the pulse of the special button when the meter is full, the
// special itself when the button (or the bound "Special" button) is held, and
// the shield on the trait control or the C key when its charge is full.
namespace vorlan {

class NormalState;
class VorlanControl;

namespace specials {

inline constexpr float kSpecialTime = 6;       // the Behemoth's special
inline constexpr float kShieldTime = 3.5f;     // the trait shield
inline constexpr float kPulseBase = 2, kPulseDepth = 0.26f, kPulseRate = 8;
inline constexpr const char* kSpecialButton = "Special";  // the keyboard's and controller's special

// NormalState.Special(): true when it replaced the state (the caller must
// then leave the old state alone).
bool Special(NormalState& s, VorlanControl& c);

// Shows the shield and its gun wearing the special's material or the shield's.
void ShowShield(VorlanControl& c, bool special);
void HideShield(VorlanControl& c);

// Whether the keyboard's C key is the shield's: it is unless the bindings
// give it to a named control (by default the gun switch has it).
bool ShieldKeyFree();

}  // namespace specials
}  // namespace vorlan
