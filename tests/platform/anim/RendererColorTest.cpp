// Colour tracks drive the drawing layer's materials, one rig at a time.
#include "AnimTestRig.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"

namespace animtest {
namespace {

// The least a renderer can be: it draws nothing.
class PartRenderer : public Renderer {
public:
    bool PixelBounds(const ViewProjection&, PixelRect&) override { return false; }
    void Draw(DrawContext&) override {}
};

TEST(RendererColors, ColourTrackTintsOnlyTheAnimatedRig) {
    World world;
    // A frame's delta is capped at 1 s, well above the 0.125 s used below, so no frame is cut
    // short.
    world.time().maximumDeltaTime = 1;
    auto shared = Material::Shared("AnimTestHull");
    shared->SetColor("_EmissionColor", Color(1, 0, 0, 1));
    Renderer* parts[2];
    Animator* anims[2];
    for (int i = 0; i < 2; ++i) {
        Object* rig = world.CreateObject("Rig");
        Object* hull = world.CreateObject("Hull", &rig->transform());
        parts[i] = hull->AddComponent<PartRenderer>();
        parts[i]->SetSharedMaterial(shared);
        anims[i] = rig->AddComponent<Animator>();
        anims[i]->SetController(AnimatorController::ForClip(Clip("flash", R"({"length": 1, "tracks": [
            {"path": "Hull", "property": "color", "material": "_EmissionColor", "keys": [[0, "#ff0000"], [1, "#0000ff"]]}]})")));
    }
    // Both rigs share one material, and only the first is animated. The second is stopped before
    // the first frame, so a change in its colour could only come through the shared material.
    anims[1]->SetEnabled(false);
    for (int i = 0; i < 4; ++i) world.Frame(0.125f);
    // Four frames make 0.5 s, halfway from red to blue, so red and blue are both 0.5. The shared
    // material must stay red: the track's colour belongs to the one renderer.
    Color flashed = parts[0]->activeMaterial().GetColor("_EmissionColor");
    EXPECT_NEAR(flashed.r, 0.5f, 1e-5);
    EXPECT_NEAR(flashed.b, 0.5f, 1e-5);
    EXPECT_EQ(parts[1]->activeMaterial().GetColor("_EmissionColor"), Color(1, 0, 0, 1));
    EXPECT_EQ(shared->GetColor("_EmissionColor"), Color(1, 0, 0, 1));
}

}  // namespace
}  // namespace animtest
