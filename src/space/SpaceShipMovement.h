#pragma once
// The ship of the flying stage, the stage's counterpart of the mech's
// controller: it flies forward at a constant speed, steers inside a band,
// fires its four guns, counts credits and runs the loss of a life, the
// respawn and the game over. The launch animation hands it over through
// TurnOnSpaceShip, which also starts the space camera (SpaceFollowPlayer).
#include <string>
#include <vector>

#include "common/Enums.h"
#include "common/Gun.h"
#include "platform/core/Component.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/core/Routine.h"
#include "platform/core/WorldRef.h"

namespace engine {
class Animator;
class AudioSource;
class Camera;
class CurvedText;
class Image;
class RectTransform;
class Rigidbody2D;
class Text;
}  // namespace engine

namespace vorlan {

class UIButtons;
class VorlanSoundFX;
class LivesLeftManager;

class SpaceShipMovement : public engine::Component {
public:
    static inline engine::WorldRef<SpaceShipMovement> _instance;

    engine::TemplateRef livesDown;
    engine::Ref<engine::CurvedText> curvedText;
    engine::Ref<engine::Animator> curvedTextAnimator;
    bool onPC = true;
    engine::Ref<UIButtons> moveStick;
    engine::Vec2 moveStickPos;
    engine::Ref<engine::Image> moveStickNub;
    engine::Ref<engine::RectTransform> moveStickRect;
    engine::Vec2 moveVec;
    engine::Ref<UIButtons> shootButtons;
    engine::Ref<engine::Camera> cam;
    engine::ObjectRef gunEnd;
    int credits = 0;
    int creditsInThisScene = 0;
    engine::Ref<engine::Text> creditText;
    engine::Ref<VorlanSoundFX> tsfx;
    engine::ObjectRef model;
    float health = 1000;
    float maxHealth = 1000;
    float speed = 5;
    float moveForwardSpeed = 5;
    float heightBound = 4.5f;
    int currentGun = static_cast<int>(GunType::Pistol);
    std::vector<int> bullets, maxBullets;  // per GunType
    Gun pistol{10, 0.18f, 0, 2, 30, false, false};
    Gun machineGun{6, 0.07f, 0, 4, 35, false, false};
    Gun homing{12, 0.25f, 0, 0, 24, true, false};
    Gun spread{8, 0.12f, 0, 14, 28, false, false};
    std::vector<engine::Color> gunColors;
    engine::Ref<engine::Rigidbody2D> rb;
    engine::Ref<engine::Image> yellow;
    engine::Ref<engine::Image> healthBar;
    engine::ObjectRef spawn;
    int lives = 3;
    engine::Ref<LivesLeftManager> livesParent;
    engine::ObjectRef bIconImage;
    engine::Ref<engine::Text> iconText;
    bool dead = false;
    bool blackScreen = false;
    engine::Ref<engine::AudioSource> aS;
    float fireRate = 0;
    int deaths = 0;  // lives lost in this scene, for the run report

    // The ship's y is kept within ±heightBound; steering moves it a fifth as
    // fast along x as along y.
    static constexpr float kForwardShare = 0.2f;
    static constexpr float kStickReach = 20;
    static constexpr float kNubScale = 2.5f;
    static constexpr float kBankDegrees = 15;
    static constexpr float kBankRate = 8;
    static constexpr float kSinkSpeed = -2;  // the wreck drifts on and sinks
    static constexpr float kRespawnAhead = 4;
    static constexpr float kBoomVolume = 0.44f;

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    void ApplyDamage(int damage);
    void AddCredits(int creds);
    void Yellow();
    void LoadGarage();
    engine::Routine Death();
    void Shoot();
    void ShootPistol();
    void MovePC();
    void MoveStick();
    void Boundaries();
    static engine::Vec3 AngleLerp(engine::Vec3 start, engine::Vec3 finish, float t);

    // Whether the fire control is held: the Space key, the "Fire1" binding
    // (keys, mouse, controller, as the controls page sets them) or the button.
    bool FireHeld() const;

private:
    engine::Object* LoadBullet(const char* pooled, const Gun& record);
    void Steer(engine::Vec2 dir);
    void SizeTables();
    void LinkControls();
};

// On the ship: the launch animation's last frame calls TurnOn.
class TurnOnSpaceShip : public engine::Component {
public:
    engine::Ref<SpaceShipMovement> ssm;
    void Awake() override;
    void TurnOn();
};

// The space camera: follows the ship along x, `offset` ahead of it.
class SpaceFollowPlayer : public engine::Component {
public:
    float offset = 12;
    engine::ObjectRef player;
    static constexpr float kFollowRate = 4;
    void FixedUpdate() override;
    void SetCam();

private:
    engine::Vec3 Target() const;
};

}  // namespace vorlan
