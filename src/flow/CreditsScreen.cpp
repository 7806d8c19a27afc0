/*
 * Shows the credits one page at a time. Awake fills the first page; Update then runs one timer
 * that fades the text in and out and, when the page's time is up, moves index on and starts the
 * timer again. On the last page the timer keeps running instead, which starts the screen fade and
 * then loads the title.
 */
#include "flow/CreditsScreen.h"

#include "flow/SceneFlow.h"
#include "platform/core/Registry.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "presentation/Fader.h"

namespace vorlan {

namespace {
using CSM = CreditsScreenManager;
const auto reg = engine::RegisterType<CSM>("CreditsScreenManager")
                     .Field("texts", &CSM::texts)
                     .Field("images", &CSM::images)
                     .Field("lovelyImageRect", &CSM::lovelyImageRect)
                     .Field("lovelyImage", &CSM::lovelyImage)
                     .Field("timer", &CSM::timer)
                     .Field("textColor", &CSM::textColor)
                     .Field("text", &CSM::text)
                     .Field("index", &CSM::index)
                     .Field("fadeSpeed", &CSM::fadeSpeed)
                     .Field("finished", &CSM::finished)
                     .Field("rect", &CSM::rect);

constexpr engine::Color kClear{0, 0, 0, 0};
}  // namespace

void CreditsScreenManager::Awake() {
    textColor = engine::Color::Black();
    ShowPage();
}

void CreditsScreenManager::ShowPage() {
    // A page number from the data that has no page shows nothing rather than
    // reading past the list.
    const bool ok = index >= 0 && index < pageCount();
    if (auto* t = text.get()) t->SetText(ok ? texts[static_cast<size_t>(index)] : std::string());
    if (auto* img = lovelyImage.get()) {
        // The picture list is checked on its own, since it may be shorter than the list of texts.
        const bool pic = index >= 0 && index < static_cast<int>(images.size());
        img->SetSprite(pic ? images[static_cast<size_t>(index)] : std::string());
    }
}

void CreditsScreenManager::Place() {
    // Page 0 has its text at x 212 and its picture at -212; page 1 has them the other way round.
    const float side = index % 2 == 0 ? kSideX : -kSideX;
    if (auto* r = rect.get()) r->anchoredPosition = {side, kY};
    if (auto* r = lovelyImageRect.get()) r->anchoredPosition = {-side, kY};
}

void CreditsScreenManager::Update() {
    const float dt = engine::Time::deltaTime();
    auto* t = text.get();
    // The picture takes the colour the text was given last frame, so it follows the text's fade
    // one frame behind.
    if (auto* img = lovelyImage.get(); img && t) img->SetColor(t->color);
    Place();

    timer += dt;
    if (t) t->SetColor(textColor);
    if (timer < kFadeInAt)
        textColor = kClear;
    else if (timer <= kFadeOutAt)
        textColor = engine::Color::Lerp(textColor, engine::Color::White(), fadeSpeed * dt);
    else
        textColor = engine::Color::Lerp(textColor, kClear, fadeSpeed * dt);

    if (timer >= kPageLength) {
        textColor = kClear;
        // With no texts at all, pageCount() - 1 is -1, so index 0 already counts as the last page
        // and the screen still goes on to the title.
        if (!lastPage()) {
            ++index;
            timer = 0;
            ShowPage();
            // The earlier Place in this frame used the old index; without this one the new page
            // would stand on the old page's side until the next Update.
            Place();
            return;
        }
    }
    if (!lastPage()) return;
    if (timer >= kFadeScreenAt && !finished) {
        finished = true;
        if (Fader* f = Fader::_instance) {
            f->Fade();
            f->speed = kScreenFadeSpeed;
        }
    }
    if (timer >= kTitleAt && !titleLoading_) {
        // Loaded once: the frames until the switch must not queue it again.
        titleLoading_ = true;
        world().LoadScene(std::string(scenes::Title));
    }
}

}  // namespace vorlan
