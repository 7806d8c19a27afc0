#pragma once
// The flying stage's smaller pieces: gun pickups and the triggers that place
// them ahead of the ship, on-screen controls that fade while the ship flies
// behind them, flickering lights, the stage's exit and the timed jump on to
// "Space Scene" from the transit.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace engine {
class Camera;
class Graphic;
class Light2D;
class ShapeRenderer;
class Text;
}  // namespace engine

namespace vorlan {

class SpaceGunPickupGenerator : public engine::Component {
public:
    engine::TemplateRef gunPickUp;
    int gunType = 0;

    static constexpr float kAhead = 26;
    static constexpr float kSpreadY = 4;

    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void Create();
};

class GunPickUpSpace : public engine::Component {
public:
    engine::Ref<engine::ShapeRenderer> chSprite;
    int gunType = 0;
    std::vector<std::string> gunImages;  // art parts: pistol, machine gun, homing, spread
    std::vector<engine::Color> gunColors;
    engine::TemplateRef gunPickUpPS;
    engine::ObjectRef ps;

    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    // The position of a gun in gunImages (pistol 0, machine gun 1, homing 2, spread 3); -1 for others.
    static int ImageIndex(int gunType);
};

class SpaceTransparentButton : public engine::Component {
public:
    std::vector<engine::Ref<engine::Graphic>> images;
    bool turnClear = false;
    std::vector<engine::Color> whiteColor, clearColor;
    engine::Ref<engine::Text> text;
    engine::Color whiteTextColor, clearTextColor;
    engine::ObjectRef player;
    engine::Ref<engine::Camera> cam;

    static constexpr float kClearAlpha = 0.2f;
    static constexpr float kFadeRate = 6;

    void Start() override;
    void Update() override;
};

class SpaceSceneFadeOut : public engine::Component {
public:
    std::string sceneToLoad;
    static constexpr float kLoadAfter = 2;

    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void Loadd();
};

class SpaceSceneLightFlicker : public engine::Component {
public:
    engine::Ref<engine::Light2D> myLight;
    engine::Ref<engine::Light2D> vlb;  // a volumetric beam, if any
    float intensity = 0;
    float offset = 0;
    bool sine = false;
    float sineSpeed = 3;
    float maxIntensity = 2;

    void Awake() override;
    void Update() override;
    void ChangeLight();
};

class GoToSpace : public engine::Component {
public:
    static constexpr float kAfter = 8;
    void Start() override;
    void Space();
};

}  // namespace vorlan
