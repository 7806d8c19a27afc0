// The shipped sampler rig data loads cleanly and moves the parts the docs name.
#include "AnimTestRig.h"

namespace animtest {
namespace {

// Maps angles above 180 to negative ones, so 354 reads as -6 and can be compared with a small
// tolerance around zero.
float SignedZ(const Transform& t) {
    float z = t.localEulerAngles().z;
    return z > 180 ? z - 360 : z;
}

// Runs the same checks twice in fresh worlds, naming the asset once as a plain clip and once as a
// controller, so both ways must give the same pose.
TEST(SamplerRig, ClipAndControllerLoadWithoutProblemsAndSwingTheRig) {
    for (bool byController : {false, true}) {
        SCOPED_TRACE(byController ? "controller" : "clip");
        World world;
        world.SetAssetRoot(VORLAN_ASSETS);
        // Raises the limit on frame time so that steps of 0.125 s are not cut.
        world.time().maximumDeltaTime = 1;
        Object* root = world.CreateObject("Drone");
        root->transform().SetLocalPosition({-4, 0.9f, 0});
        Object* arm = world.CreateObject("Arm", &root->transform());
        auto* anim = root->AddComponent<Animator>();
        (byController ? anim->controller : anim->clip) = "SamplerRig";
        LogCapture log;
        for (int i = 0; i < 4; ++i) world.Frame(0.125f);  // 0.5 s: halfway up the swing
        // Checked after frames have run, so problems found while loading or binding would show as
        // well.
        EXPECT_EQ(log.Lines(), 0) << log.Text();
        EXPECT_NEAR(SignedZ(root->transform()), 0, 1e-2);
        EXPECT_NEAR(SignedZ(arm->transform()), -6, 1e-2);
        for (int i = 0; i < 4; ++i) world.Frame(0.125f);  // 1 s: the top
        EXPECT_NEAR(SignedZ(root->transform()), 4, 1e-2);
        EXPECT_NEAR(SignedZ(arm->transform()), 1, 1e-2);
        EXPECT_EQ(root->transform().localPosition(), Vec3(-4, 0.9f, 0));  // placement is the scene's
    }
}

// The copy is made before the first frame, and both rigs must then reach the pose on their own
// `Arm`.
TEST(SamplerRig, SceneDataSetsUpTheAnimatorAndClonesAnimateTheirOwnParts) {
    World world;
    world.SetAssetRoot(VORLAN_ASSETS);
    world.time().maximumDeltaTime = 1;
    LogCapture log;
    ASSERT_TRUE(world.LoadSceneFromText(R"({"name": "AnimScene", "objects": [
        {"name": "Drone", "components": [{"type": "Animator", "controller": "SamplerRig", "speed": 0.5}],
         "children": [{"name": "Arm"}]}]})", "AnimScene.json"));
    Object* original = world.Find("Drone");
    ASSERT_NE(original, nullptr);
    Object* copy = world.Instantiate(*original, Vec3{5, 0, 0}, Quat::Identity());
    // 16 frames of 0.125 s are 2 s; at speed 0.5 the clip stands at 1 s, where the test above also
    // expects 1 degree for the arm.
    for (int i = 0; i < 16; ++i) world.Frame(0.125f);  // 2 s at half speed: the top of the swing
    EXPECT_EQ(log.Lines(), 0) << log.Text();
    for (Object* rig : {original, copy}) {
        Transform* arm = rig->transform().Find("Arm");
        ASSERT_NE(arm, nullptr);
        EXPECT_NEAR(SignedZ(*arm), 1, 1e-2);
    }
}

}  // namespace
}  // namespace animtest
