// A new game played from the first scene, the way a player would: taps,
// mouse clicks, the keyboard and a controller on the real scenes, frames of
// a fixed length. It walks the whole chain into a second level and checks
// what the player would see there and what the store keeps.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <cmath>
#include <functional>
#include <string>
#include <string_view>

#include "common/GVars.h"
#include "common/StoredKeys.h"
#include "flow/LevelSelect.h"
#include "flow/MenuButtons.h"
#include "flow/PlanetView.h"
#include "flow/Tutorial.h"
#include "platform/render/RenderSystem.h"
#include "platform/app/UiBridge.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/InputBindings.h"
#include "platform/input/InputEvent.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/render/WorldText.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UISystem.h"
#include "player/VorlanControl.h"
#include "presentation/DontDestroyOL.h"

namespace vorlan {
namespace {

namespace fs = std::filesystem;
using engine::InputEvent;
using engine::Key;
using engine::Object;

constexpr float kDt = 1.0f / 60;
constexpr float kScreenW = 1280, kScreenH = 720;
constexpr int64_t kPad = 7;  // the controller's device id

class Chain : public ::testing::Test {
protected:
    engine::World world;
    engine::Input input;
    fs::path dir;
    std::vector<InputEvent> next;  // applied at the start of the next frame

    void SetUp() override {
        world.SetAssetRoot(VORLAN_ASSETS);
        std::string err;
        ASSERT_TRUE(world.settings().LoadFile(world.AssetPath("project.json"), err)) << err;
        world.time().fixedDeltaTime = world.settings().fixedDeltaTime;
        world.GetSubsystem<engine::AudioSystem>().Init(engine::AudioBackend::Silent);
        world.GetSubsystem<engine::RenderSystem>().SetDrawing(false);  // state, not pixels: as headless
        input.MakeCurrent();
        input.SetBindings(engine::InputBindings::Load(world.settings().Section("input"), "project.json input", ""));
        std::string pattern = (fs::temp_directory_path() / "vorlan-chain-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        ASSERT_TRUE(engine::Prefs::Open((dir / "settings.json").string()));
        next.push_back(InputEvent::MakeScreenSize(static_cast<int>(kScreenW), static_cast<int>(kScreenH)));
        next.push_back(InputEvent::MakeController(kPad, true));
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    // The game's loop: input, then the interface, then the world.
    void Frame() {
        input.BeginFrame();
        for (const InputEvent& e : next) input.Apply(e);
        next.clear();
        input.EndEvents(kDt);
        world.GetSubsystem<engine::UISystem>().SetScreenSize({kScreenW, kScreenH});
        engine::FeedInterface(world, input);
        world.Frame(kDt);
    }
    void Seconds(float s) {
        for (int i = 0; i < static_cast<int>(s / kDt + 0.5f); ++i) Frame();
    }
    // Frames until `done` holds; false after `limit` seconds.
    bool Until(const std::function<bool()>& done, float limit) {
        for (int i = 0; i < static_cast<int>(limit / kDt); ++i) {
            if (done()) return true;
            Frame();
        }
        return done();
    }
    bool InScene(std::string_view name, float limit = 6) {
        return Until([&] { return world.activeSceneName() == name; }, limit);
    }

    // "Root/Child/..." where each step is the first object whose name starts
    // with the segment (template instances carry a suffix); the root must be
    // active.
    Object* At(std::string_view path) {
        Object* found = nullptr;
        size_t slash = path.find('/');
        const std::string_view root = path.substr(0, slash);
        world.ForEachObject([&](Object& o) {
            if (!found && !o.transform().parent() && o.activeInHierarchy() && o.name().starts_with(root))
                found = &o;
        });
        while (found && slash != std::string_view::npos) {
            path.remove_prefix(slash + 1);
            slash = path.find('/');
            const std::string_view step = path.substr(0, slash);
            Object* child = nullptr;
            for (engine::Transform* t : found->transform().children())
                if (!child && t->gameObject().name().starts_with(step)) child = &t->gameObject();
            found = child;
        }
        return found;
    }
    bool Shown(std::string_view path) {
        Object* o = At(path);
        return o && o->activeInHierarchy();
    }
    // Where a player sees it: the layout of the frame just drawn.
    engine::Vec2 Centre(std::string_view path, float alongX = 0.5f) {
        Frame();
        Object* o = At(path);
        EXPECT_NE(o, nullptr) << path;
        if (!o) return {-1, -1};
        EXPECT_TRUE(o->activeInHierarchy()) << path;
        auto* rt = o->GetComponent<engine::RectTransform>();
        EXPECT_NE(rt, nullptr) << path;
        if (!rt) return {-1, -1};
        const engine::UiRect r = rt->screenRect();
        const engine::Vec2 c{r.x + r.w * alongX, r.y + r.h * 0.5f};
        EXPECT_TRUE(c.x >= 0 && c.x <= kScreenW && c.y >= 0 && c.y <= kScreenH) << path << " is off screen";
        return c;
    }
    void Tap(std::string_view path, float alongX = 0.5f) {
        const engine::Vec2 at = Centre(path, alongX);
        next.push_back(InputEvent::MakeTouch(engine::InputEventType::TouchDown, 1, at));
        Frame();
        next.push_back(InputEvent::MakeTouch(engine::InputEventType::TouchUp, 1, at));
        Frame();
    }
    void Click(std::string_view path) {
        const engine::Vec2 at = Centre(path);
        next.push_back(InputEvent::MakeMouseMove(at));
        next.push_back(InputEvent::MakeMouseButton(0, true));
        Frame();
        next.push_back(InputEvent::MakeMouseButton(0, false));
        Frame();
    }
    void Press(Key k) {
        next.push_back(InputEvent::MakeKey(k, true));
        Frame();
        next.push_back(InputEvent::MakeKey(k, false));
        Frame();
    }
    void PadA() {
        next.push_back(InputEvent::MakeControllerButton(kPad, engine::ControllerButton::A, true));
        Frame();
        next.push_back(InputEvent::MakeControllerButton(kPad, engine::ControllerButton::A, false));
        Frame();
    }

    VorlanControl* Mech() { return world.FindObjectOfType<VorlanControl>(); }
    // Past the beam-in, the mech is put a few steps before the finish line
    // and walked over it with the arrow key held.
    bool WalkOverFinish(float finishX, float y, std::string_view screen) {
        return WalkOver(finishX, y, [&] { return At(screen) != nullptr; });
    }
    bool WalkOver(float finishX, float y, const std::function<bool()>& done) {
        Seconds(0.2f);  // hidden while the beam comes down
        if (!Until([&] { return Mech() != nullptr; }, 4)) return false;
        Seconds(0.5f);  // landed
        if (!Mech()) return false;
        // A walker that wanders in and throws the mech back gets another go.
        bool shown = false;
        for (int attempt = 0; attempt < 3 && !shown && Mech(); ++attempt) {
            Object& mech = Mech()->gameObject();
            mech.transform().SetPosition({finishX - 4, y, 0});
            if (auto* body = mech.GetComponent<engine::Rigidbody2D>()) {
                body->SetPosition({finishX - 4, y});
                body->SetVelocity({0, 0});
            }
            next.push_back(InputEvent::MakeKey(Key::RightArrow, true));
            shown = Until(done, 6);
            next.push_back(InputEvent::MakeKey(Key::RightArrow, false));
            Frame();
        }
        return shown;
    }
    // The training as a player takes it: the first NEXT by touch, each marker
    // walked into, and the last NEXT by the keyboard's focus.
    bool PlayTraining() {
        Seconds(0.2f);
        if (!Until([&] { return Mech() != nullptr; }, 4)) return false;
        Seconds(0.5f);
        Tap("TutorialCanvas/Panel/Next");
        std::vector<vorlan::AdvanceTutorial*> markers;
        world.FindObjectsOfType(markers);
        std::sort(markers.begin(), markers.end(), [](auto* a, auto* b) {
            return a->transform().position().x < b->transform().position().x;
        });
        if (markers.empty()) return false;
        for (vorlan::AdvanceTutorial* m : markers) {
            if (!WalkOver(m->transform().position().x, 2, [&] { return m->used; })) return false;
        }
        Press(Key::Enter);
        return markers.back()->finished;
    }
    // Every text the scene shows, world signs and interface alike.
    std::string Texts() {
        std::string all;
        world.ForEachObject([&](Object& o) {
            if (!o.activeInHierarchy()) return;
            if (auto* t = o.GetComponent<engine::Text>()) all += t->text + "\n";
            if (auto* t = o.GetComponent<engine::WorldText>()) all += t->text + "\n";
        });
        return all;
    }
};

TEST_F(Chain, NewGameThroughTrainingCaranGarageAndLevelSelectIntoVoex) {
    engine::LogCapture log;

    // First launch: the startup scene leaves for the title at once.
    ASSERT_TRUE(world.LoadSceneNow("Init"));
    ASSERT_TRUE(InScene("Title", 1));
    EXPECT_EQ(keys::FrameRate.Get(), 30);
    EXPECT_EQ(keys::ScreenShake.Get(), 1);
    engine::Ref<DontDestroyOL> music(world.FindObjectOfType<DontDestroyOL>());
    ASSERT_TRUE(music);

    // A fresh store: START offers only a new game.
    Tap("Canvas/Menu/Start");
    ASSERT_TRUE(Shown("Canvas/Menu/FirstTime"));
    EXPECT_FALSE(Shown("Canvas/Menu/Returning"));
    Click("Canvas/Menu/FirstTime/NewGame");
    ASSERT_TRUE(InScene("PrologueCutScene", 2));
    EXPECT_EQ(keys::hasData.Get(), 0);
    EXPECT_TRUE(keys::hasData.Present());

    // The opening story: a tap brings the skip button in, and it skips.
    Seconds(1);
    EXPECT_NE(Texts().find("Four worlds"), std::string::npos) << Texts();
    Tap("Canvas/TapArea");
    Seconds(1);
    Tap("Canvas/Skip");
    ASSERT_TRUE(InScene("VorlanChoose", 3));
    EXPECT_TRUE(music);  // the menu music is carried, not restarted
    EXPECT_EQ(world.FindObjectOfType<DontDestroyOL>(), music.get());
    EXPECT_EQ(keys::VorlanType.Get(), "Behemoth");
    EXPECT_EQ(keys::hasData.Get(), 1);
    Tap("Canvas/Deploy");
    ASSERT_TRUE(InScene("LoadingScreen", 2));
    EXPECT_EQ(keys::LevelLoad.Get(), 4);
    ASSERT_TRUE(InScene("TrainingRoom", 4));
    ASSERT_TRUE(music);
    EXPECT_TRUE(music->killSelf);  // fading out since the loading screen

    // The training: NEXT, every marker in turn, NEXT at the door, then on to
    // the first planet.
    ASSERT_TRUE(PlayTraining());
    EXPECT_FALSE(music);                       // gone on the way
    EXPECT_EQ(keys::LevelsFinished.Get(), 0);  // the training counts as no level
    ASSERT_TRUE(InScene("LoadingScreen", 4));
    EXPECT_EQ(keys::LevelLoad.Get(), 0);
    ASSERT_TRUE(InScene("Caran", 4));

    ASSERT_TRUE(WalkOverFinish(685, -24, "LevelFinishVictory"));
    EXPECT_EQ(keys::LevelsFinished.Get(), 1);
    Object* title = At("LevelFinishVictory/Panel/Text");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->GetComponent<engine::Text>()->text, "Caran Cleared!");
    Click("LevelFinishVictory/Panel/Continue");
    ASSERT_TRUE(InScene("VorlanGarage", 2));

    // The garage: the welcome grant, one purchase with a double tap on every
    // step, the other mech and one of its skins.
    ASSERT_TRUE(Shown("Canvas/Welcome"));
    Tap("Canvas/Welcome/Panel/Ok");
    EXPECT_FALSE(Shown("Canvas/Welcome"));
    const int credits = keys::Credits.Get();
    ASSERT_GE(credits, 10000);
    Tap("Canvas/Upgrades/RowHEALTH/Buttons/Buy0");
    Tap("Canvas/Upgrades/RowHEALTH/Buttons/Buy0");  // no second dialog behind the first
    ASSERT_NE(At("GarageConfirm"), nullptr);
    const engine::Vec2 buy = Centre("GarageConfirm/Panel/Buttons/Confirm");
    for (int i = 0; i < 2; ++i) {
        next.push_back(InputEvent::MakeTouch(engine::InputEventType::TouchDown, 1, buy));
        Frame();
        next.push_back(InputEvent::MakeTouch(engine::InputEventType::TouchUp, 1, buy));
        Frame();
    }
    Frame();
    EXPECT_EQ(At("GarageConfirm"), nullptr);
    EXPECT_EQ(keys::Upgrade(0).Get(), 1);
    EXPECT_EQ(keys::Credits.Get(), credits - 400);

    Tap("Canvas/Switch");
    EXPECT_EQ(keys::VorlanType.Get(), "Phoenix");
    Tap("Canvas/Customise/PhoenixSkins/Skin1");
    EXPECT_EQ(keys::PhoenixColor.Get(), 1);
    Tap("Canvas/Customise/PhoenixSkins/Skin2");  // locked until Voex is finished
    EXPECT_EQ(keys::PhoenixColor.Get(), 1);
    EXPECT_TRUE(Shown("Canvas/Customise/Message"));

    Tap("Canvas/Launch");
    ASSERT_TRUE(InScene("LevelChoose", 2));
    Seconds(0.2f);
    auto* picker = world.FindObjectOfType<LevelSelectManager>();
    ASSERT_NE(picker, nullptr);
    Tap("Canvas/Cards/Card2");  // Y-Class: locked after one planet
    Seconds(0.5f);
    EXPECT_EQ(picker->clickedint, -1);
    Tap("Canvas/Cards/Card1");
    Seconds(1.5f);  // slides to the middle and widens until LAUNCH is usable
    EXPECT_EQ(picker->clickedint, 1);
    Tap("Canvas/Continue");
    ASSERT_TRUE(InScene("LoadingScreen", 2));
    EXPECT_EQ(keys::LevelLoad.Get(), 1);
    ASSERT_TRUE(InScene("Voex", 4));

    // Voex: the Phoenix in its skin, with the bought health.
    Seconds(0.2f);
    ASSERT_TRUE(Until([&] { return Mech() != nullptr; }, 4));
    VorlanControl* mech = Mech();
    EXPECT_EQ(mech->myVorlanSize, VorlanSize::Small);
    EXPECT_FLOAT_EQ(mech->maxHealth, 1200);
    engine::Transform* body = mech->transform().Find("Rig/Hip/Body");
    ASSERT_NE(body, nullptr);
    auto skin = engine::Material::FindShared("PhoenixSkin1");
    ASSERT_TRUE(skin);
    const engine::Color want = skin->GetColor("_Color");
    const engine::Color got = body->gameObject().GetComponent<engine::Renderer>()->activeMaterial().GetColor("_Color");
    EXPECT_NEAR(got.r, want.r, 1e-4);
    EXPECT_NEAR(got.g, want.g, 1e-4);
    EXPECT_NEAR(got.b, want.b, 1e-4);

    // The options from the pause menu, with time stopped: Escape pauses,
    // the master volume is set by a tap on its slider.
    Seconds(1.0f);
    Press(Key::Escape);
    ASSERT_TRUE(GVars::paused);
    EXPECT_EQ(engine::Time::timeScale(), 0);
    Tap("GlobalVariables/PauseCanvas/PausePanel/Options");
    Seconds(0.1f);
    Tap("GlobalVariables/OptionsCanvas/OptionsPanel/MasterRow/MasterSlider", 0.35f);
    Tap("GlobalVariables/OptionsCanvas/OptionsPanel/MusicRow/MusicSlider", 0.8f);
    EXPECT_NEAR(keys::MasterVolume.Get(), 0.35f, 0.06f);
    EXPECT_NEAR(keys::MusicVolume.Get(), 0.8f, 0.06f);
    EXPECT_NEAR(engine::AudioListener::volume(), keys::MasterVolume.Get(), 1e-4);

    // Every key the game keeps has been written on the way.
    for (const StoredKeyInfo& k : AllStoredKeys()) EXPECT_TRUE(engine::Prefs::HasKey(k.name)) << k.name;
    EXPECT_EQ(log.Problems(), 0) << log.Text();
}

// Level select, with three planets done: each card goes through the loading
// screen into its own level, which has a start object and a way out.
TEST_F(Chain, EveryUnlockedCardLeadsIntoItsLevel) {
    struct Card {
        int position;
        const char* scene;
    };
    for (const Card& c : {Card{0, "Caran"}, Card{1, "Voex"}, Card{2, "LavaLevel"}, Card{3, "FlyScene"}}) {
        SCOPED_TRACE(c.scene);
        keys::LevelsFinished.Set(3);
        keys::VorlanType.Set("Behemoth");
        ASSERT_TRUE(world.LoadSceneNow("LevelChoose"));
        Seconds(0.2f);
        Tap("Canvas/Cards/Card" + std::to_string(c.position));
        Seconds(1.5f);
        Tap("Canvas/Continue");
        ASSERT_TRUE(InScene("LoadingScreen", 2));
        EXPECT_EQ(keys::LevelLoad.Get(), c.position);
        ASSERT_TRUE(InScene(c.scene, 4));
        Seconds(0.2f);
        bool finish = false;
        if (std::string(c.scene) == "FlyScene") {
            // The flying stage: the ship and no mech, and its exit leads to the transit.
            auto ship = [&] {
                bool found = false;
                world.ForEachObject([&](Object& o) { found = found || o.GetComponent("SpaceShipMovement"); });
                return found;
            };
            EXPECT_TRUE(Until(ship, 4)) << "the flying stage holds the ship";
            EXPECT_EQ(Mech(), nullptr);
            world.ForEachObject([&](Object& o) { finish = finish || o.GetComponent("SpaceSceneFadeOut"); });
        } else {
            EXPECT_TRUE(Until([&] { return Mech() != nullptr; }, 4)) << "the start object places the mech";
            world.ForEachObject([&](Object& o) {
                if (o.GetComponent("FinishLevel") || o.GetComponent("SceneLink")) finish = true;
            });
        }
        EXPECT_TRUE(finish);
    }
}

// The stand-ins say what they stand for (a built level its planet's name),
// and their finish leads on the way the finished game will: the planets to
// the garage, the stronghold to the closing story, the credits and the title.
// (The flying stage is built: its flights through the transit into the
// stronghold are played in the campaign test.)
TEST_F(Chain, StandInsNameThemselvesAndTheirFinishLeadsOn) {
    struct StandIn {
        const char* scene;
        const char* says;
        const char* victory;  // nullptr: the finish leads straight to `next`
        const char* next;
        float finishX = 70;  // where the finish stands
        float y = 7;
    };
    const StandIn cases[] = {
        {"Voex", "Desert Planet", "Voex Cleared!", "VorlanGarage", 1094, -48},
        {"LavaLevel", "Demon Planet", "Demon Planet Cleared!", "VorlanGarage", 1165, -57},
        {"TrainingRoom", "Welcome", nullptr, "LoadingScreen", 103, 2},
    };
    for (const StandIn& c : cases) {
        SCOPED_TRACE(c.scene);
        keys::VorlanType.Set("Phoenix");
        ASSERT_TRUE(world.LoadSceneNow(c.scene));
        Frame();
        EXPECT_NE(Texts().find(c.says), std::string::npos) << Texts();
        const float finishX = c.finishX;
        const float y = c.y;
        if (c.victory) {
            ASSERT_TRUE(WalkOverFinish(finishX, y, "LevelFinishVictory"));
            EXPECT_NE(Texts().find(c.victory), std::string::npos) << Texts();
            Tap("LevelFinishVictory/Panel/Continue");
        } else if (std::string(c.scene) == "TrainingRoom") {
            ASSERT_TRUE(PlayTraining());
        } else {
            ASSERT_TRUE(WalkOver(finishX, y, [&] { return world.activeSceneName() == c.next; }));
        }
        // The training fades out for three seconds before it leaves.
        EXPECT_TRUE(InScene(c.next, std::string(c.scene) == "TrainingRoom" ? 4 : 2));
    }

    // The last level: its victory records the finish with the Phoenix and
    // goes to the closing story, whose skip leads to the credits and home.
    keys::VorlanType.Set("Phoenix");
    ASSERT_TRUE(world.LoadSceneNow("Space Scene"));
    Frame();
    EXPECT_NE(Texts().find("TERRAN STRONGHOLD"), std::string::npos);
    // The finish waits past the command hall, where the last boss's end is put on the mech.
    const Object* finish = world.Find("Finish");
    ASSERT_NE(finish, nullptr);
    ASSERT_TRUE(WalkOverFinish(finish->transform().position().x, finish->transform().position().y,
                               "LevelFinishVictory"));
    EXPECT_NE(Texts().find("Terran Stronghold Cleared!"), std::string::npos);
    EXPECT_EQ(keys::LevelsFinished.Get(), 4);
    Press(Key::Enter);  // the panel's focus is on CONTINUE
    ASSERT_TRUE(InScene("EpilogueCutScene", 2));
    EXPECT_EQ(keys::GameFinish.Get(), 1);
    EXPECT_EQ(keys::PhoenixFinish.Get(), 1);
    EXPECT_EQ(keys::BehemothFinish.Get(), 0);
    Seconds(2);
    EXPECT_NE(Texts().find("the reactor broke"), std::string::npos) << Texts();
    Tap("Canvas/TapArea");
    Seconds(1);
    Tap("Canvas/Skip");
    ASSERT_TRUE(InScene("CreditsScene", 3));
    EXPECT_NE(Texts().find("the Vorlan team"), std::string::npos);
    // A tap brings the skip button in; it fades to the title.
    Tap("Canvas/TapArea");
    Seconds(1);
    Click("Canvas/Skip");
    ASSERT_TRUE(InScene("Title", 3));
}

// The title's CREDITS button opens the credits.
TEST_F(Chain, TheTitlesCreditsButtonOpensTheCredits) {
    ASSERT_TRUE(world.LoadSceneNow("Title"));
    Tap("Canvas/Menu/Credits");
    EXPECT_TRUE(InScene("CreditsScene", 2));
}

// The garage's planet view: PLANETS hides the garage, a tap on a planet
// picks it with a ray from the view's camera (it glides up close and the view
// levels out), a tap on the sky lets it glide back, BACK returns.
TEST_F(Chain, GaragePlanetsArePickedWithTheCameraRay) {
    keys::EarlyAdopter.Set(1);
    ASSERT_TRUE(world.LoadSceneNow("VorlanGarage"));
    Seconds(0.2f);
    auto* selector = world.FindObjectOfType<PlanetSelector>();
    ASSERT_NE(selector, nullptr);
    auto* menu = world.Find("Planet View")->GetComponent<Menu_Controller>();
    ASSERT_NE(menu, nullptr);
    Object* voex = world.Find("Planet Voex");
    ASSERT_NE(voex, nullptr);
    const engine::Vec3 home = voex->transform().position();

    Tap("Canvas/TopBar/Planets");
    EXPECT_EQ(menu->myMenuState, MenuState::Planet);
    EXPECT_FALSE(Shown("Canvas"));
    Seconds(0.5f);

    auto* cam = selector->GetComponent<engine::Camera>();
    ASSERT_NE(cam, nullptr);
    const engine::Vec3 p = cam->WorldToScreenPoint(voex->transform().position());
    const engine::Vec2 at{p.x, p.y};
    next.push_back(InputEvent::MakeTouch(engine::InputEventType::TouchDown, 1, at));
    Frame();
    next.push_back(InputEvent::MakeTouch(engine::InputEventType::TouchUp, 1, at));
    Frame();
    EXPECT_TRUE(selector->selected);
    EXPECT_EQ(selector->selectedPlanet.get(), voex);
    Object* name = At("PlanetCanvas/PlanetName");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->GetComponent<engine::Text>()->text, "VOEX");
    Seconds(2.5f);
    const engine::Vec3 close = world.Find("Planet View")->transform().Find("Selector/Zoom Point")->position();
    EXPECT_LT((voex->transform().position() - close).Length(), 0.3f);
    EXPECT_LT(std::fabs(selector->transform().localEulerAngles().x), 2.0f) << "the view levels out";

    // The sky: nothing there, so the planet goes home and the view tilts back.
    const engine::Vec2 sky{static_cast<float>(cam->pixelWidth()) * 0.5f, static_cast<float>(cam->pixelHeight()) * 0.9f};
    next.push_back(InputEvent::MakeMouseMove(sky));
    next.push_back(InputEvent::MakeMouseButton(0, true));
    Frame();
    next.push_back(InputEvent::MakeMouseButton(0, false));
    Frame();
    EXPECT_FALSE(selector->selected);
    EXPECT_EQ(name->GetComponent<engine::Text>()->text, "");
    Seconds(2.5f);
    EXPECT_LT((voex->transform().position() - home).Length(), 0.3f);
    EXPECT_NEAR(selector->transform().localEulerAngles().x, PlanetSelector::kRestTilt, 2.0f);

    Tap("PlanetCanvas/Back");
    EXPECT_EQ(menu->myMenuState, MenuState::Main);
    EXPECT_TRUE(Shown("Canvas/TopBar/Planets"));

    Tap("Canvas/TopBar/Title");  // and the garage's way home
    EXPECT_TRUE(InScene("Title", 3));
}

// ---- the menus as a keyboard or controller player sees them

// The panel the interface draws for an object, from the frame just laid out.
const engine::UiDrawCommand* PanelOf(engine::UISystem& ui, Object* o) {
    if (!o) return nullptr;
    ui.Layout(true);
    const engine::UiRect r = o->GetComponent<engine::RectTransform>()->screenRect();
    for (const engine::UiDrawCommand& c : ui.drawList().commands())
        if ((c.kind == engine::UiDrawKind::Panel || c.kind == engine::UiDrawKind::Sprite) && c.rect == r) return &c;
    return nullptr;
}
// The same panel style; a tint alone a few percent off does not count as apart.
bool LooksSame(const engine::UiDrawCommand& a, const engine::UiDrawCommand& b) {
    auto near = [](engine::Color x, engine::Color y) {
        return std::fabs(x.r - y.r) < 0.2f && std::fabs(x.g - y.g) < 0.2f && std::fabs(x.b - y.b) < 0.2f &&
               std::fabs(x.a - y.a) < 0.2f;
    };
    return near(a.color, b.color) && near(a.edgeColor, b.edgeColor) &&
           std::fabs(a.edgeWidth - b.edgeWidth) < 0.5f * std::fmax(1.0f, std::fmin(a.edgeWidth, b.edgeWidth));
}

TEST_F(Chain, EachMenuScreenOpensOnItsFirstButtonSoOneEnterActs) {
    for (const char* scene : {"Title", "VorlanChoose", "LevelChoose", "VorlanGarage"}) {
        SCOPED_TRACE(scene);
        ASSERT_TRUE(world.LoadSceneNow(scene));
        Seconds(0.2f);
        auto* es = world.FindObjectOfType<engine::EventSystem>();
        ASSERT_NE(es, nullptr);
        ASSERT_NE(es->firstSelected.get(), nullptr);
        // Its first button, or the first of a dialogue it opens with.
        Object* focus = es->selected();
        ASSERT_NE(focus, nullptr);
        EXPECT_TRUE(focus->activeInHierarchy());
        if (std::string_view(scene) != "VorlanGarage") {
            EXPECT_EQ(focus, es->firstSelected.get());
        }
    }
    ASSERT_TRUE(world.LoadSceneNow("Title"));
    Seconds(0.2f);
    Press(Key::Enter);
    Seconds(0.1f);
    EXPECT_FALSE(Shown("Canvas/Menu/Start")) << "one Enter on START, which gives way to what follows";
    EXPECT_TRUE(Shown("Canvas/Menu/FirstTime") || Shown("Canvas/Menu/Returning"));
}

TEST_F(Chain, TheMechChoiceShowsWhichCardAndWhetherDeployHasTheFocus) {
    ASSERT_TRUE(world.LoadSceneNow("VorlanChoose"));
    Seconds(0.2f);
    engine::UISystem& ui = world.GetSubsystem<engine::UISystem>();
    auto* es = world.FindObjectOfType<engine::EventSystem>();
    Object* behemoth = At("Canvas/BehemothPick");
    Object* phoenix = At("Canvas/PhoenixPick");
    Object* deploy = At("Canvas/Deploy");
    ASSERT_EQ(es->selected(), behemoth);
    ASSERT_TRUE(PanelOf(ui, deploy) && PanelOf(ui, behemoth) && PanelOf(ui, phoenix));
    const engine::UiDrawCommand deployIdle = *PanelOf(ui, deploy);
    const engine::UiDrawCommand b = *PanelOf(ui, behemoth);
    const engine::UiDrawCommand p = *PanelOf(ui, phoenix);
    EXPECT_FALSE(LooksSame(b, p)) << "the focused card stands out from the other";
    Press(Key::RightArrow);
    ASSERT_EQ(es->selected(), phoenix);
    const engine::UiDrawCommand phoenixFocused = *PanelOf(ui, phoenix);
    EXPECT_TRUE(LooksSame(phoenixFocused, b)) << "the focus moved with the arrow";
    EXPECT_FALSE(LooksSame(phoenixFocused, *PanelOf(ui, behemoth)));
    Press(Key::DownArrow);
    ASSERT_EQ(es->selected(), deploy);
    EXPECT_FALSE(LooksSame(*PanelOf(ui, deploy), deployIdle)) << "DEPLOY shows the focus too";
}

// At 16:9 the open card reaches down to the buttons, and the briefing sits
// inside it, clear of its name.
TEST_F(Chain, TheOpenLevelCardHoldsItsBriefingAboveItsNameAndUsesTheScreen) {
    ASSERT_TRUE(world.LoadSceneNow("LevelChoose"));
    world.Frame(kDt);  // as the app's first frame: laid out before the window's size is known
    Seconds(0.2f);
    Tap("Canvas/Cards/Card0");
    Seconds(2);
    auto rect = [&](std::string_view path) {
        Object* o = At(path);
        EXPECT_NE(o, nullptr) << path;
        return o ? o->GetComponent<engine::RectTransform>()->screenRect() : engine::UiRect{};
    };
    const engine::UiRect card = rect("Canvas/Cards/Card0");
    const engine::UiRect name = rect("Canvas/Cards/Card0/Name");
    const engine::UiRect briefing = rect("Canvas/Briefing");
    const engine::UiRect launch = rect("Canvas/Continue");
    EXPECT_GE(briefing.y, name.y + name.h) << "the briefing leaves the card's name in sight";
    EXPECT_GE(briefing.y, card.y) << "and does not hang past the card's bottom";
    EXPECT_LE(briefing.y + briefing.h, card.y + card.h);
    EXPECT_GE(card.y, launch.y + launch.h) << "the card stays clear of LAUNCH";
    EXPECT_LT(card.y - (launch.y + launch.h), 0.05f * kScreenH) << "and comes down to it";
    EXPECT_LT(card.y, 0.4f * kScreenH);
}

TEST_F(Chain, TheGarageTopBarHidesTheBackdropBehindIt) {
    ASSERT_TRUE(world.LoadSceneNow("VorlanGarage"));
    Seconds(0.2f);
    const engine::UiDrawCommand* bar = PanelOf(world.GetSubsystem<engine::UISystem>(), At("Canvas/TopBar"));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->color.a, 1) << "the backdrop's ceiling lights must not show through it";
}

}  // namespace
}  // namespace vorlan
