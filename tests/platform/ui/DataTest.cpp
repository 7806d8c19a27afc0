// Menus built from scene data: fields, references and click bindings.
#include <fstream>
#include <sstream>

#include "UiTestKit.h"
#include "platform/core/Registry.h"
#include "platform/ui/Slider.h"

namespace uitest {
namespace {

// Records each call as text in one list, so a test can compare the order and the arguments
// together.
class Shop : public Component {
public:
    std::vector<std::string> calls;
    void Buy(int item) { calls.push_back("Buy:" + std::to_string(item)); }
    void Say(const std::string& s) { calls.push_back("Say:" + s); }
    // The cast cuts off the fraction, so 0.8 is recorded as "Volume:80".
    void Volume(float v) { calls.push_back("Volume:" + std::to_string(static_cast<int>(v * 100))); }
};
// Runs before main, so the type name and its operations are known by the time a test loads a scene
// that uses them.
const auto shopReg =
    RegisterType<Shop>("UiTestShop").Op("Buy", &Shop::Buy).Op("Say", &Shop::Say).Op("Volume", &Shop::Volume);

// Both controls refer to the shop by its id. Buy has three bindings: a number, a string and an
// operation that doesn't exist. The slider's binding has no "arg". The controls lie 300 units
// apart, so a tap on one can't reach the other.
const char* kMenu = R"({"name": "Menu", "objects": [
  {"name": "Shop", "id": "shop", "components": [{"type": "UiTestShop"}]},
  {"name": "EventSystem", "components": [{"type": "EventSystem"}]},
  {"name": "Canvas", "components": [{"type": "Canvas", "matchWidthOrHeight": 1},
                                    {"type": "RectTransform"}], "children": [
    {"name": "Buy", "components": [
      {"type": "RectTransform", "anchoredPosition": [0, 0], "sizeDelta": [400, 180]},
      {"type": "Image", "color": "#10182080"},
      {"type": "Button", "onClick": [
        {"target": {"ref": "shop"}, "op": "Buy", "arg": 3},
        {"target": {"ref": "shop"}, "op": "Say", "arg": "thanks"},
        {"target": {"ref": "shop"}, "op": "NoSuchOp"}]}]},
    {"name": "Music", "components": [
      {"type": "RectTransform", "anchoredPosition": [0, -300], "sizeDelta": [800, 60]},
      {"type": "Image"},
      {"type": "Slider", "value": 0.5,
       "onValueChanged": [{"target": {"ref": "shop"}, "op": "Volume"}]}]}
  ]}]})";

// The fixture's own objects start before the scene replaces them.
TEST_F(UiTest, ClickCallsNamedOperationsWithTheirConstantArguments) {
    Step();
    ASSERT_TRUE(world.LoadSceneFromText(kMenu, "Menu.json"));
    Step();
    // Looked up after the load, since the scene replaces the objects that were there before.
    auto* shop = world.Find("Shop")->GetComponent<Shop>();
    Object* buy = world.Find("Buy");
    // Capture starts after the load, so the line about NoSuchOp comes from the taps. An unknown
    // operation doesn't stop the scene from loading.
    LogCapture log;
    Tap(0, CentreOf(buy));
    Tap(0, CentreOf(buy));
    // Bindings run in the order of the data, once per tap, and the failing third one leaves the
    // first two unaffected.
    EXPECT_EQ(shop->calls, (std::vector<std::string>{"Buy:3", "Say:thanks", "Buy:3", "Say:thanks"}));
    EXPECT_EQ(log.Lines(), 1);  // the missing operation, reported once
    EXPECT_TRUE(log.Contains("NoSuchOp"));
    // A binding without a constant gets the event's value.
    shop->calls.clear();
    world.Find("Music")->GetComponent<Slider>()->SetValue(0.8f);
    EXPECT_EQ(shop->calls, (std::vector<std::string>{"Volume:80"}));
}

TEST_F(UiTest, BadCallDataIsReportedWithTheFile) {
    std::string bad = kMenu;
    // The 8 is the length of "arg": 3 with its quotes. An array takes the number's place, and the
    // rest of the menu stays valid.
    bad.replace(bad.find("\"arg\": 3"), 8, "\"arg\": [1]");
    Step();
    // Must exist before the load, because bad argument data is reported while loading.
    LogCapture log;
    world.LoadSceneFromText(bad, "Menu.json");
    EXPECT_TRUE(log.Contains("Menu.json"));
    EXPECT_TRUE(log.Contains("arg"));
}

TEST(UiSampler, SceneFileParsesAndEveryReferenceResolves) {
    World world;
    std::ifstream in(std::string(VORLAN_ASSETS) + "/scenes/UISampler.json");
    ASSERT_TRUE(in.good());
    std::stringstream s;
    s << in.rdbuf();
    // Covers the load and the first frame, so a complaint from either one fails the test.
    LogCapture log;
    ASSERT_TRUE(world.LoadSceneFromText(s.str(), "UISampler.json")) << log.Text();
    world.SetAssetRoot(VORLAN_ASSETS);
    world.Frame(0.02f);
    EXPECT_EQ(log.Lines(), 0) << log.Text();
    const UiDrawList& dl = world.GetSubsystem<UISystem>().drawList();
    // A quiet log could also come from a scene that draws nothing, so the draw list must hold a
    // known label and a fair number of commands.
    EXPECT_NE(dl.FindText("PLAY"), nullptr);
    EXPECT_GT(dl.commands().size(), 20u);
}

}  // namespace
}  // namespace uitest
