#pragma once
// The training room's tutorial: one instruction at a time, the on-screen
// controls revealed as the instructions reach them, markers along the floor
// that move the instructions on, and the way out to the first planet.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace engine {
class Button;
class Input;
class InputBindings;
class ParticleSystem;
class Text;
}  // namespace engine

namespace vorlan {

// On the mech: the controls the tutorial shows one by one. Unset ones are
// found in the scene's "ControlsCanvas" by name (the mech comes from a
// template, the controls live in the scene). Touch has no jump button: the
// stick jumps, so `jumpButton` is usually empty.
class TrainingCanvasSettings : public engine::Component {
public:
    engine::ObjectRef moveStick, shootButton, switchButton, shieldButton, specialButton, jumpButton;

    void Link();
    void Start() override { Link(); }
};

// What the player plays with, as the instructions name it.
enum class TutorialInput { Touch, Keys, Pad };
TutorialInput CurrentTutorialInput();
// One instruction with each "{control}" written out for that input (the bound
// keys and buttons as they stand now); unknown names stay as they are.
std::string TutorialPhrase(std::string_view control, TutorialInput in, const engine::InputBindings& b);
std::string FillTutorialText(std::string_view text, TutorialInput in, const engine::InputBindings& b);

class AdvanceTutorial;

class TutorialText : public engine::Component {
public:
    std::vector<std::string> texts;
    engine::Ref<engine::Text> text;  // own
    int index = 0;
    engine::Ref<TrainingCanvasSettings> canvasButtons;
    engine::Ref<engine::Button> nextButton;
    engine::Ref<AdvanceTutorial> lastAdvanceTutorial;

    void Start() override;
    // The input in use may change (a touch, a key, a controller): the shown
    // text follows, and so do the controls that belong on screen.
    void Update() override;
    void NextText(int amount);
    // The step from `index` for a mech of `size` (Small 0, Normal 1, Large 2):
    // 2 past the other mech's instruction.
    static int Step(int index, int size, int amount);

private:
    void Show();
    void Reveal(const engine::ObjectRef& control);
    void Pulse(const engine::ObjectRef& control, bool on);
    void SelectNext();
    TrainingCanvasSettings* Buttons();
    std::vector<engine::ObjectRef> revealed_;
    std::vector<int> seen_;  // every index shown, in order (the run report)
    TutorialInput shownFor_ = TutorialInput::Keys;
    std::string shownText_;
    // What the shown words were written for: redone only when one changes.
    int shownIndex_ = -1;
    const engine::Input* shownInput_ = nullptr;
    uint64_t shownBindings_ = 0;
};

class AdvanceTutorial : public engine::Component {
public:
    bool used = false;
    bool final = false;
    engine::Ref<engine::Button> continueButton;
    engine::Ref<engine::ParticleSystem> ps;
    uint32_t floorMask = 0;
    bool finished = false;  // Finish has run: a second call does nothing

    static constexpr int kBurst = 30;
    static constexpr float kLoadDelay = 3;
    static constexpr int kNextLevelLoad = 0;  // "Caran"

    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void Finish();
    void LoadNext();
};

}  // namespace vorlan
