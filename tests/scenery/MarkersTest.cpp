// Marker components: scene data names them and sets their fields; they leave
// their objects as they are.
#include "SceneryFixture.h"
#include "scenery/Line.h"
#include "scenery/TurnOffUI.h"
#include "scenery/WaterCulling.h"

namespace vorlan::scenerytest {
namespace {

using Markers = SceneryFixture;

TEST_F(Markers, LoadFromDataWithTheirFieldsAndChangeNothing) {
    ASSERT_TRUE(world.LoadSceneFromText(R"({"name": "Marks", "objects": [
        {"name": "Guide", "position": [1, 2, 0], "components": [
            {"type": "Line", "p0": [0, 0, 0], "p1": [4, 1.5, 0]}, {"type": "TurnOffUI"}, {"type": "WaterCulling"}]}]})",
                                        "marks.json"));
    engine::Object* guide = engine::Find("Guide");
    ASSERT_NE(guide, nullptr);
    Line* line = guide->GetComponent<Line>();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->p1, (Vec3{4, 1.5f, 0}));
    EXPECT_NE(guide->GetComponent<TurnOffUI>(), nullptr);
    EXPECT_NE(guide->GetComponent<WaterCulling>(), nullptr);
    Step(30);
    EXPECT_EQ(guide->transform().position(), (Vec3{1, 2, 0}));
    EXPECT_TRUE(guide->activeSelf());
    EXPECT_EQ(line->p0, (Vec3{0, 0, 0}));
}

}  // namespace
}  // namespace vorlan::scenerytest
