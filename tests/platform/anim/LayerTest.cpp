// Layer weights, a colour track, and layered cross-fades.
#include "platform/anim/AnimColorAccess.h"
#include "AnimTestRig.h"

namespace animtest {
namespace {

// Keys Body's x at 3 and holds the arm at 0 degrees. The arm track is shared with kAim, while
// Body's is found only here.
const char* kBase = R"({"length": 1, "loop": true, "tracks": [
    {"path": "Body", "property": "position", "keys": [[0, [3, 0]]]},
    {"path": "Body/ArmL", "property": "rotation", "keys": [[0, 0]]}]})";
const char* kAim = R"({"length": 1, "loop": true, "tracks": [
    {"path": "Body/ArmL", "property": "rotation", "keys": [[0, 90]]}]})";
const char* kLayers = R"({"layers": [
    {"name": "Base", "states": [{"name": "Idle", "clip": "Base"}]},
    {"name": "Shoot", "weight": 0, "states": [{"name": "Aim", "clip": "Aim"}]}]})";

class Layers : public ::testing::Test, public RigFixture {
protected:
    void SetUp() override { anim->SetController(Controller(kLayers, {{"Base", kBase}, {"Aim", kAim}})); }
};

// Aim turns the arm to 90 and the base clip holds it at 0, so weight 0.5 gives 45. Weights outside
// 0 to 1 are clamped: 7 acts as 1 and -1 as 0.
TEST_F(Layers, WeightBlendsOnlyTheTracksTheLayerAnimates) {
    struct Case {
        float weight, armDegrees;
    };
    for (Case c : {Case{0, 0}, Case{0.5f, 45}, Case{1, 90}, Case{7, 90}, Case{-1, 0}}) {
        SCOPED_TRACE(c.weight);
        anim->SetLayerWeight(1, c.weight);
        Step();
        EXPECT_NEAR(ZDegrees(arm), c.armDegrees, 1e-3);
        EXPECT_NEAR(body->transform().localPosition().x, 3, 1e-5);  // only the base layer keys it
        EXPECT_FLOAT_EQ(anim->GetLayerWeight(1), std::clamp(c.weight, 0.0f, 1.0f));
    }
}

TEST_F(Layers, PosesWrittenAfterAnimationDoNotPileUp) {
    // Only the half-weight layer animates the arm; game code turns it further
    // after each evaluation. Every evaluation blends from the rest pose again.
    anim->SetController(Controller(R"({"layers": [{"states": [{"name": "Idle", "clip": "Still"}]},
        {"weight": 0.5, "states": [{"name": "Aim", "clip": "Aim"}]}]})",
                                   {{"Still", R"({"tracks": [{"path": "Body", "property": "position", "keys": [[0, [3, 0]]]}]})"},
                                    {"Aim", kAim}}));
    // Rest is 0, so half of Aim's 90 gives 45 each time. Were the turned pose taken as the start,
    // the second evaluation would begin at 75 and land on 82.5.
    for (int i = 0; i < 4; ++i) {
        Step();
        EXPECT_NEAR(ZDegrees(arm), 45, 1e-3);
        arm->transform().SetLocalEulerAngles({0, 0, ZDegrees(arm) + 30});
    }
}

TEST_F(Layers, OnlyLayersWithWeightFireEvents) {
    const std::string ticking = R"({"length": 0.25, "loop": true, "events": [{"time": 0, "op": "Hit"}]})";
    for (float weight : {0.0f, 0.5f}) {
        SCOPED_TRACE(weight);
        anim->SetController(Controller(R"({"layers": [{"states": [{"name": "Idle", "clip": "Base"}]},
            {"weight": 0, "states": [{"name": "Aim", "clip": "Tick"}]}]})",
                                       {{"Base", kBase}, {"Tick", ticking}}));
        anim->SetLayerWeight(1, weight);
        events->calls.clear();
        // Four frames of 0.125 s cover 0.5 s, two rounds of the 0.25 s clip. The event at 0 fires
        // as each round starts; the one due at exactly 0.5 s waits for the next frame.
        Step(4);  // two passes
        EXPECT_EQ(events->calls.size(), weight > 0 ? 2u : 0u);
    }
}

// Setting layer 0 has no effect and it reads back as 1. Layer 5 does not exist, so its weight
// reads as 0. NaN must not become a weight: layer 1 still reads 0.
TEST_F(Layers, BaseLayerStaysFullAndOutOfRangeLayersAreIgnored) {
    anim->SetLayerWeight(0, 0.2f);
    anim->SetLayerWeight(5, 1);
    anim->SetLayerWeight(1, NAN);
    EXPECT_FLOAT_EQ(anim->GetLayerWeight(0), 1);
    EXPECT_FLOAT_EQ(anim->GetLayerWeight(5), 0);
    EXPECT_FLOAT_EQ(anim->GetLayerWeight(1), 0);
    EXPECT_EQ(anim->GetLayerIndex("Shoot"), 1);
    EXPECT_EQ(anim->CurrentStateName(1), "Aim");
}

// Play gets no layer here, so it has to find the one with the state: Aim is only in layer 1. Rest
// holds the arm at 0 first, so 90 shows that the state changed.
TEST_F(Layers, PlayFindsTheLayerThatHasTheState) {
    anim->SetController(Controller(R"({"layers": [
        {"states": [{"name": "Idle", "clip": "Base"}]},
        {"weight": 1, "states": [{"name": "Rest", "clip": "Base"}, {"name": "Aim", "clip": "Aim"}]}]})",
                                   {{"Base", kBase}, {"Aim", kAim}}));
    Step();
    EXPECT_NEAR(ZDegrees(arm), 0, 1e-3);
    anim->Play("Aim");
    Step();
    EXPECT_TRUE(anim->IsInState("Aim", 1));
    EXPECT_FALSE(anim->IsInState("Aim"));  // the base layer is asked by default
    EXPECT_NEAR(ZDegrees(arm), 90, 1e-3);
}

TEST_F(Layers, ColourTracksGoThroughTheInstalledAccess) {
    std::map<std::string, Color> colours;  // "object/property" -> colour
    // The installed access outlives a single call and these functions hold references to the local
    // map, so Uninstall has to run before the test returns.
    AnimColorAccess::Install(
        [&](Object& o, const std::string& p, Color& out) {
            auto it = colours.find(o.name() + "/" + p);
            if (it == colours.end()) return false;
            out = it->second;
            return true;
        },
        [&](Object& o, const std::string& p, const Color& c) { colours[o.name() + "/" + p] = c; });
    colours["ArmL/_Color"] = Color(0, 1, 0, 1);  // rest colour
    anim->SetController(Controller(R"({"layers": [
        {"states": [{"name": "Idle", "clip": "Plain"}, {"name": "Flash", "clip": "Flash"}]}]})",
                                   {{"Plain", kBase},
                                    {"Flash", R"({"length": 0.5, "tracks": [
        {"path": "Body/ArmL", "property": "color", "keys": [[0, "#ff0000"], [0.5, [0, 0, 1, 0.5]]]},
        {"path": "Body/ArmL", "property": "color", "material": "_EmissionColor", "keys": [[0, [1, 1, 1]]]}]})"}}));
    Step();
    EXPECT_EQ(colours["ArmL/_Color"], Color(0, 1, 0, 1));  // not animated by Idle: rest
    anim->CrossFade("Flash", 0.25f);
    Step(2);  // fade done; Flash at 0.25 s
    // Flash is halfway between its keys: red (1, 0, 0, 1) and blue (0, 0, 1, 0.5) give (0.5, 0,
    // 0.5, 0.75). The 0.25 s fade has ended, so none of the green rest colour is left.
    Color c = colours["ArmL/_Color"];
    EXPECT_NEAR(c.r, 0.5f, 1e-5);
    EXPECT_NEAR(c.b, 0.5f, 1e-5);
    EXPECT_NEAR(c.a, 0.75f, 1e-5);
    // A key with three numbers gets alpha 1. A colour track that names no material property writes
    // _Color.
    EXPECT_EQ(colours["ArmL/_EmissionColor"], Color(1, 1, 1, 1));
    AnimColorAccess::Uninstall();
}

}  // namespace
}  // namespace animtest
