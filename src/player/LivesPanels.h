#pragma once
// The panels of a death: the lives panel that shows what is left while the
// screen is dark, the game-over panel with its return to the garage, and the
// small lives row beside the health bar.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace engine {
class Graphic;
class Button;
class Image;
}  // namespace engine

namespace vorlan {

// Every image and text below a panel, each with the colour it is drawn in
// when shown; the panel fades them between that and transparent.
class PanelFade {
public:
    void Take(engine::Object& root);
    void Hide();
    // Toward shown with factor `in` per second, or toward hidden with `out`.
    void Step(bool shown, float dt, float in, float out);
    // The visible share of the first graphic (0 hidden .. 1 shown).
    float Visibility() const;

private:
    struct Entry {
        engine::Ref<engine::Graphic> g;
        engine::Color shown;
        engine::Color edge;  // an image's edge fades with it
        bool target = true;  // takes taps while shown
    };
    std::vector<Entry> entries_;
};

class LivesLeftManager : public engine::Component {
public:
    bool turnWhite = false;  // fade in while set, out otherwise
    void Awake() override;
    void Update() override;
    const PanelFade& fade() const { return fade_; }

private:
    PanelFade fade_;
};

class ButtonLivesManager : public engine::Component {
public:
    bool turnWhite = false;
    void Awake() override;
    void Update() override;
    // The return button: the mech leaves for the garage.
    void GameOverNo();
    const PanelFade& fade() const { return fade_; }

private:
    PanelFade fade_;
    std::vector<engine::Ref<engine::Button>> buttons_;
    bool focused_ = false;  // the return button was selected when the panel came up
};

// One icon per life left, in the chosen mech's picture.
class LivesIcons : public engine::Component {
public:
    std::string behemothSprite;
    std::string phoenixSprite;
    void Update() override;

private:
    int shownLives_ = -1;
    int shownSize_ = -1;
};

}  // namespace vorlan
