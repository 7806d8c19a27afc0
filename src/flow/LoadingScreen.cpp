/*
 * Picks the loading screen's pictures, target scene and tip from stored settings, then animates
 * while the scene loads. Awake reads the stored values once and schedules LoadNext, which starts
 * the LoadLevel coroutine; by then levelToLoad must hold its final value. Update runs
 * independently of the load and relies on the logo size that Awake saved.
 */
#include "flow/LoadingScreen.h"

#include "common/StoredKeys.h"
#include "flow/SceneFlow.h"
#include "flow/StoredProgress.h"
#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/core/Registry.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"

namespace vorlan {

namespace {
const auto regManager = engine::RegisterType<LoadingScreenManager>("LoadingScreenManager")
                            .Field("vorlanImage", &LoadingScreenManager::vorlanImage)
                            .Field("behemothImage", &LoadingScreenManager::behemothImage)
                            .Field("phoenixImage", &LoadingScreenManager::phoenixImage)
                            .Field("logo", &LoadingScreenManager::logo)
                            .Field("moveSpeed", &LoadingScreenManager::moveSpeed)
                            .Field("loadTime", &LoadingScreenManager::loadTime)
                            .Field("levelToLoad", &LoadingScreenManager::levelToLoad)
                            .Field("levelBackground", &LoadingScreenManager::levelBackground)
                            .Field("levelImages", &LoadingScreenManager::levelImages)
                            .Op("LoadNext", &LoadingScreenManager::LoadNext);
const auto regTips =
    engine::RegisterType<LoadingScreenTips>("LoadingScreenTips").Field("tips", &LoadingScreenTips::tips);

// A damaged settings file must not index past the pictures: such a value
// counts as 0, said once in the log.
const std::string* Pick(const std::vector<std::string>& list, int index, std::string_view key) {
    if (list.empty()) return nullptr;
    // With four pictures, stored values -1 and 4 both fall back to 0, while 3 is kept.
    if (index < 0 || index >= static_cast<int>(list.size())) {
        engine::log::Warn("loading screen: stored \"", key, "\" ", index, " has no picture; using 0");
        index = 0;
    }
    return &list[static_cast<size_t>(index)];
}
}  // namespace

void LoadingScreenManager::Awake() {
    Invoke("LoadNext", kLoadDelay);

    // Only an exact "Behemoth" shows the Behemoth; everything else the Phoenix.
    const bool behemoth = keys::VorlanType.Get() == mechs::Behemoth;
    const auto& pics = behemoth ? behemothImage : phoenixImage;
    // An empty list passes a count of 0 here; the check below then skips the indexing. Otherwise
    // the result is used unchecked, so it must lie below the count.
    const int skin = StoredSkinIndex(behemoth ? keys::BehemothColor : keys::PhoenixColor, static_cast<int>(pics.size()));
    const std::string* mech = pics.empty() ? nullptr : &pics[static_cast<size_t>(skin)];
    if (auto* img = vorlanImage.get(); img && mech) img->SetSprite(*mech);

    const int level = keys::LevelLoad.Get();
    if (auto* bg = levelBackground.get())
        if (const std::string* pic = Pick(levelImages, level, keys::LevelLoad)) bg->SetSprite(*pic);
    // Uses the raw stored level, not the picture's fallback to 0. When no scene matches,
    // levelToLoad keeps the value it already had.
    if (auto scene = LevelLoadScene(level)) levelToLoad = std::string(*scene);

    if (auto* l = logo.get())
        if (auto* rt = l->GetComponent<engine::RectTransform>()) logoSize_ = rt->sizeDelta;
}

void LoadingScreenManager::Update() {
    if (auto* img = vorlanImage.get())
        if (auto* rt = img->GetComponent<engine::RectTransform>())
            rt->anchoredPosition.x -= moveSpeed * engine::Time::deltaTime();
    if (auto* l = logo.get()) {
        // At 1.25 s p is 0.75, so a logo 200 wide is drawn 150 wide. Each frame scales the saved
        // size; scaling the current one would compound and, once p reached 0, never recover.
        const float p = engine::math::PingPong(engine::Time::time(), kPulseLength);
        l->transform().SetLocalScale({p, p, p});
        // The interface lays out by rect, not by scale: the rect carries the pulse.
        if (auto* rt = l->GetComponent<engine::RectTransform>()) rt->sizeDelta = logoSize_ * p;
    }
}

void LoadingScreenManager::LoadNext() { StartRoutine(LoadLevel()); }

engine::Routine LoadingScreenManager::LoadLevel() {
    // Kept in a member so load() can expose it while this routine waits, one check per frame. The
    // failure flag is read only after isDone.
    load_ = world().LoadSceneAsync(levelToLoad);
    while (!load_->isDone) co_await engine::NextFrame{};
    if (load_->failed) engine::log::Error("loading screen: \"", levelToLoad, "\" did not load");
}

void LoadingScreenTips::Awake() {
    if (tips.empty()) return;
    // The count is passed as the upper bound, so indexing relies on Range excluding it: three tips
    // give 0 to 2.
    const std::string& tip = tips[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(tips.size())))];
    if (auto* t = GetComponent<engine::Text>()) t->SetText(tip);
}

}  // namespace vorlan
