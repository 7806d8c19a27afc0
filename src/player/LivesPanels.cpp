/*
 * Fades two panels in and out and keeps a row of life icons in step with the mech. Each panel owns
 * a PanelFade that records its graphics' colours in Awake, hides them, and is then stepped in
 * Update toward the state turnWhite asks for. The button panel also ties its buttons and the first
 * selection to that flag. The icon row reads the shared VorlanControl instance and redraws only
 * when lives or size change.
 */
#include "player/LivesPanels.h"

#include <algorithm>

#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/SkinVisuals.h"
#include "player/VorlanControl.h"

namespace vorlan {

namespace {
constexpr float kFadeIn = 2;   // per second, toward shown
constexpr float kFadeOut = 3;  // per second, toward hidden

// Only alpha drops to zero; the colour channels stay, so a fade does not drift toward black.
engine::Color Hidden(engine::Color c) { return {c.r, c.g, c.b, 0}; }
}  // namespace

// ---------------------------------------------------------------- PanelFade

void PanelFade::Take(engine::Object& root) {
    // Records the colours as they are now, so it must run before Hide. Taken afterwards, the shown
    // alpha would be 0 and the panel could not fade in.
    entries_.clear();
    std::vector<engine::Graphic*> graphics;
    root.GetComponentsInChildren(graphics, true);
    for (engine::Graphic* g : graphics) {
        Entry e{g, g->color, {}, g->raycastTarget};
        // An image's edge colour is separate from its main colour and needs its own record to fade
        // along with it.
        if (auto* img = dynamic_cast<engine::Image*>(g)) e.edge = img->edgeColor;
        entries_.push_back(e);
    }
}

void PanelFade::Hide() {
    for (Entry& e : entries_)
        if (engine::Graphic* g = e.g.get()) {
            g->SetColor(Hidden(e.shown));
            g->raycastTarget = false;
            if (auto* img = dynamic_cast<engine::Image*>(g)) img->edgeColor = Hidden(e.edge);
        }
}

// Covers a fraction of the remaining distance, so a fade slows toward its end: with in = 2 and dt
// = 0.1, t is 0.2, and an alpha going from 0 to 1 reads 0.2, then 0.36. The clamp stops a long
// frame from overshooting: out = 3 and dt = 0.5 give 1.5, cut to 1.
void PanelFade::Step(bool shown, float dt, float in, float out) {
    const float t = std::clamp((shown ? in : out) * dt, 0.0f, 1.0f);
    for (Entry& e : entries_) {
        engine::Graphic* g = e.g.get();
        if (!g) continue;
        g->SetColor(engine::Color::Lerp(g->color, shown ? e.shown : Hidden(e.shown), t));
        // A faded panel must not swallow taps meant for what lies above or below it.
        g->raycastTarget = shown && e.target;
        if (auto* img = dynamic_cast<engine::Image*>(g))
            img->edgeColor = engine::Color::Lerp(img->edgeColor, shown ? e.edge : Hidden(e.edge), t);
    }
}

float PanelFade::Visibility() const {
    for (const Entry& e : entries_)
        if (engine::Graphic* g = e.g.get())
            if (e.shown.a > 0) return std::clamp(g->color.a / e.shown.a, 0.0f, 1.0f);
    return 0;
}

// ---------------------------------------------------------------- panels

void LivesLeftManager::Awake() {
    fade_.Take(gameObject());
    fade_.Hide();
}

void LivesLeftManager::Update() { fade_.Step(turnWhite, engine::Time::deltaTime(), kFadeIn, kFadeOut); }

void ButtonLivesManager::Awake() {
    fade_.Take(gameObject());
    fade_.Hide();
    std::vector<engine::Button*> found;
    gameObject().GetComponentsInChildren(found, true);
    buttons_.assign(found.begin(), found.end());
    // Buttons start disabled and stay so until Update sees turnWhite set.
    for (engine::Button* b : found) b->SetInteractable(false);
}

void ButtonLivesManager::Update() {
    fade_.Step(turnWhite, engine::Time::deltaTime(), kFadeIn, kFadeOut);
    for (const auto& ref : buttons_)
        if (engine::Button* b = ref.get()) b->SetInteractable(turnWhite);
    // Keyboard and pad players need the return button selected to press it.
    if (turnWhite && !focused_ && !buttons_.empty())
        if (engine::Button* b = buttons_.front().get())
            if (auto* es = world().FindObjectOfType<engine::EventSystem>()) es->SetSelected(&b->gameObject());
    // Remembering the flag limits the selection to the first frame of a showing, so the player can
    // move it afterwards. Hiding the panel rearms it.
    focused_ = turnWhite;
}

void ButtonLivesManager::GameOverNo() {
    // Only while the panel is up: a press on the faded panel does nothing.
    if (!turnWhite) return;
    // The routine runs on the mech, not on this panel; with no mech the press is ignored.
    if (VorlanControl* mech = VorlanControl::_instance) mech->StartRoutine(mech->GameOverNo());
}

// ---------------------------------------------------------------- lives row

void LivesIcons::Update() {
    const VorlanControl* mech = VorlanControl::_instance;
    // No mech counts as zero lives, as does a negative count.
    const int lives = mech ? std::max(mech->lives, 0) : 0;
    const int size = mech ? static_cast<int>(mech->myVorlanSize) : -1;
    // A changed sprite name alone is not noticed; it waits for the next change of lives or size.
    if (lives == shownLives_ && size == shownSize_) return;
    shownLives_ = lives;
    shownSize_ = size;
    // Sizes other than Small take the behemoth sprite, as does having no mech.
    const std::string& sprite = mech && mech->myVorlanSize == VorlanSize::Small ? phoenixSprite : behemothSprite;
    int i = 0;
    for (engine::Transform* ch : transform().children()) {
        engine::Object& icon = ch->gameObject();
        // With 2 lives, children 0 and 1 show and the rest hide. Lives beyond the number of
        // children get no icon.
        icon.SetActive(i < lives);
        // An icon with its own VorlanIcon shows the chosen mech by itself.
        if (auto* img = icon.GetComponent<engine::Image>(); img && !icon.GetComponent<VorlanIcon>()) img->SetSprite(sprite);
        ++i;
    }
}

static const auto kLivesLeftReg =
    engine::RegisterType<LivesLeftManager>("LivesLeftManager").Field("turnWhite", &LivesLeftManager::turnWhite);
static const auto kButtonLivesReg = engine::RegisterType<ButtonLivesManager>("ButtonLivesManager")
                                        .Field("turnWhite", &ButtonLivesManager::turnWhite)
                                        .Op("GameOverNo", &ButtonLivesManager::GameOverNo);
static const auto kLivesIconsReg = engine::RegisterType<LivesIcons>("LivesIcons")
                                       .Field("behemothSprite", &LivesIcons::behemothSprite)
                                       .Field("phoenixSprite", &LivesIcons::phoenixSprite);

}  // namespace vorlan
