#pragma once
// The credits: pages of text, each beside a picture, fading in and out one
// after another over the backdrop; the last page hands over to the title.
// Text and picture swap sides from page to page.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace engine {
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace vorlan {

class CreditsScreenManager : public engine::Component {
public:
    std::vector<std::string> texts;   // one per page
    std::vector<std::string> images;  // sprite per page
    engine::Ref<engine::RectTransform> lovelyImageRect;
    engine::Ref<engine::Image> lovelyImage;
    float timer = 0;
    engine::Color textColor;
    engine::Ref<engine::Text> text;
    int index = 0;  // the page shown
    float fadeSpeed = 2;
    bool finished = false;
    engine::Ref<engine::RectTransform> rect;

    static constexpr float kFadeInAt = 1;     // blank before this
    static constexpr float kFadeOutAt = 5;    // toward white before, toward clear after
    static constexpr float kPageLength = 6.5f;
    static constexpr float kFadeScreenAt = 7.5f;  // last page only
    static constexpr float kTitleAt = 11;
    static constexpr float kScreenFadeSpeed = 0.4f;
    static constexpr float kSideX = 212, kY = -38;

    void Awake() override;
    void Update() override;

    int pageCount() const { return static_cast<int>(texts.size()); }
    bool lastPage() const { return index >= pageCount() - 1; }

private:
    void ShowPage();
    void Place();
    bool titleLoading_ = false;
};

}  // namespace vorlan
