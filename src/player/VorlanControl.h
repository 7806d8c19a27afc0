#pragma once
// The playable mech: reads the controls, applies burning, refreshes the
// display and hands frame, physics-step and after-frame work to its current
// movement State. Owns the ground test, the floor kinds, the trigger-zone
// reactions, lift riding and the credit counter. Everyone else reaches the
// player through VorlanControl::_instance.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "common/Enums.h"
#include "common/Floor.h"
#include "common/Gun.h"
#include "common/SaveData.h"
#include "platform/core/Component.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/core/Routine.h"
#include "platform/core/Value.h"
#include "player/GunTable.h"
#include "player/State.h"
#include "platform/core/WorldRef.h"

namespace engine {
class Rigidbody2D;
class CapsuleCollider2D;
class Animator;
class ParticleSystem;
class LineRenderer;
class Renderer;
class AudioSource;
class Image;
class Text;
class CurvedText;
class RectTransform;
class Transform;
}  // namespace engine

namespace vorlan {

class UIButtons;
class VorlanSoundFX;
class LivesLeftManager;
class ButtonLivesManager;
class CinematicController;
class ZoomBars;

class VorlanControl : public engine::Component {
public:
    // The mech of the current scene: the most recently created controller.
    static inline engine::WorldRef<VorlanControl> _instance;

    // ---- kind and control
    bool PCControl = true;  // keyboard and mouse instead of touch; Semicolon flips it
    VorlanSize myVorlanSize = VorlanSize::Normal;
    engine::Ref<engine::Component> mono;  // host of every player routine (this)
    bool beamingIn = false;  // set by the level start until the mech lands: not hurt, not aimed at
    bool finishCrossed = false;  // over the level's finish line: the mech takes no more input
    StatePtr currentState;

    // ---- physics, ground and movement
    FloorType myFloorType = FloorType::normal;
    engine::Ref<engine::Rigidbody2D> rb;
    engine::Ref<engine::CapsuleCollider2D> col;
    bool jump2 = false;  // touch: stick pushed up past the jump threshold
    Floor normalFloor{FloorType::normal, 12, 20, 3.5f};
    Floor waterFloor{FloorType::water, 5, 7, 0.5f};
    Floor sandFloor{FloorType::sand, 11, 5, 0.5f};
    Floor hoverFloor{FloorType::hover, 12, 0, 0};  // held, never applied
    Floor spaceFloor{FloorType::space, 5, 7, 0.5f};  // held, never applied
    Floor lavaFloor{FloorType::lava, 8, 20, 3.5f};
    FootstepType footstepType = FootstepType::snow;
    float moveSpeed = 5;
    float jumpSpeed = 5;
    float gravityScale = 1.9f;
    float dashTime = 0.5f;
    float dashReset = 1.1f;
    float canDash = 0;  // cool-down a new normal state starts with
    uint32_t floorMask = 0;
    uint32_t enemyMask = 0;
    engine::ObjectRef spawnPoint;   // the scene object "Spawn"; checkpoints move it
    engine::ObjectRef startParent;  // parent to return to after a lift (none: the root)

    // ---- guns and ammunition (player/GunShooting: the firing step)
    GunType bType = GunType::Pistol, bType2 = GunType::MachineGun;
    GunType fType = GunType::Pistol, fType2 = GunType::MachineGun;
    GunType pType = GunType::Pistol, pType2 = GunType::Spread;
    GunType bCurrentGun = GunType::Pistol, fCurrentGun = GunType::Pistol, pCurrentGun = GunType::Pistol;
    std::vector<engine::Color> gunColors;
    Gun pistol = guns::kPistol, cannon = guns::kCannon, machineGun = guns::kMachineGun, laser = guns::kLaser,
        br = guns::kBR, spread = guns::kSpread, homing = guns::kHoming, smg = guns::kSMG, stun = guns::kStun,
        shotgun = guns::kShotgun;
    std::array<int, kGunTypeCount> bullets{};     // remaining, per GunType
    std::array<int, kGunTypeCount> maxBullets{};  // the level-start amounts (refill value)
    engine::Ref<engine::Image> yellow, yellowParent;
    std::vector<std::string> gunImages;  // sprite per GunType
    engine::Ref<engine::Text> bulletText;
    engine::Ref<engine::Image> gunTypeBG1, gunTypeBG2;
    bool switchedGun = false;
    engine::Ref<engine::Animator> curvedTextAnimator;
    engine::Ref<engine::CurvedText> curvedText;
    engine::ObjectRef gunEnd;  // muzzle
    engine::ObjectRef gunEndCircle;
    float startY = 0, mouseY = 0, angle = 0;  // aim
    engine::Ref<engine::LineRenderer> lineRenderer;
    SaveData saveData;
    float shootTimer = 0, shootTimerOffset = 0;

    // ---- specials (filled in with the specials)
    engine::ObjectRef behemothLaser, behemothLaserGraphic, behemothShield, behemothShieldGun;
    int behemothDamageMult = 1;
    std::string shieldMat, special1Mat;  // shared material names
    engine::ObjectRef laserLengthTransform, laserCharge;
    engine::TemplateRef phoenixMissile;
    float special1Timer = 0;     // 0..1
    engine::Ref<engine::Image> special1Bar;
    engine::Ref<engine::AudioSource> specialSound;

    // ---- health, lives and hurt effects (player/VorlanHealth.cpp)
    int lives = 3;  // lives after the current one; never below 0
    int deaths = 0;  // deaths in this scene, for the run report
    engine::Ref<LivesLeftManager> livesParent;
    engine::Ref<ButtonLivesManager> buttonLivesManager;
    engine::ObjectRef bIconImage, pIconImage;
    engine::Ref<engine::Text> iconText;
    float health = 1000;
    float maxHealth = 1000;
    engine::Ref<engine::Image> HealthBar;
    engine::Ref<engine::RectTransform> VorlanBarRect;
    engine::Vec2 VorlanBarRectStartPos;
    float hoverTimer = 1;  // Phoenix hover fuel, Behemoth shield charge; 0..1
    engine::Ref<engine::Image> HoverBar;
    engine::TemplateRef livesDown;  // shown where a life was lost
    engine::Color oColor = engine::Color::White();
    engine::Ref<engine::Renderer> smr;  // the body renderer
    engine::Vec3 burnObject;
    float knockbackMultiplier = 1;
    bool onlyHitLeft = false;
    bool burning = false;
    float burnTimer = 0;
    engine::Color burnColor{17, 15, 0, 255};  // deliberately not scaled to 0..1
    // Hurt-effect objects; they answer "ParticleStart" / "ParticleStop".
    engine::ObjectRef smokeParticleSystem, sparkParticleSystem, sparkBurst;
    engine::TemplateRef lavaSplash, waterSplash;

    // ---- credits
    engine::Ref<engine::Text> creditText;
    int credits = 0;
    int creditsInThisScene = 0;

    // ---- controls
    engine::Ref<UIButtons> moveStick;
    engine::Ref<engine::RectTransform> moveStickRect;
    engine::Vec2 moveStickPos;
    engine::Ref<engine::Image> moveStickNub;
    engine::Ref<UIButtons> shootButton, specialButton, traitButton;
    engine::ObjectRef switchButton;
    // Fills the control fields still unset from the scene's "ControlsCanvas"
    // (the mech comes from a template, the controls live in the scene).
    void LinkTouchControls();

    // ---- presentation
    engine::ObjectRef gold;
    engine::Ref<engine::ParticleSystem> jumpPS;
    engine::ObjectRef leftShoulder, shieldShoulder, hipBoneRotation;
    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::ParticleSystem> dustParticleSystem;
    engine::ObjectRef thrusters;
    std::vector<engine::Ref<engine::ParticleSystem>> thrusterPS;
    engine::Ref<ZoomBars> zoomBars;  // cinematic letterbox bars (the scene's when left empty)
    engine::Ref<VorlanSoundFX> tsfx;
    engine::Ref<CinematicController> cc;  // the cutscene being played

    // ---- lifecycle
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void LateUpdate() override;
    void FixedUpdate() override;
    void OnDestroy() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;
    void OnCollisionEnter2D(const engine::Collision2D& c) override;
    void OnCollisionStay2D(const engine::Collision2D& c) override;
    void OnCollisionExit2D(const engine::Collision2D& c) override;

    // ---- operations
    void SetState(StatePtr state);
    void ApplyDamage(int damage);
    void ApplyHover(float hov) { hoverTimer -= hov; }
    void AddCredits(int creds);
    void Burn(float knockbackMult, bool onlyHitL, engine::Vec3 obj);
    bool IsGrounded() const;
    void SetNewFloor(FloorType ft);
    void FinishAnubis() {}
    void DrawGun();
    void ChangeGun();
    void CurvedTextOverride();
    // The gun in use for this mech's size, and the record of a kind.
    GunType CurrentGun() const;
    const Gun& Record(GunType type) const;
    void FlashRed();
    void ResetColor();
    void CheckSparks();
    static SaveData LoadCharacter();
    void LoadGarage();
    void RestartLevelCheck();
    engine::Routine Death();
    engine::Routine Die_Continue();
    engine::Routine GameOverNo();

    // The ground test for any mech object (the camera asks through this).
    static bool GroundedAt(engine::Object& mech);

    // Ground rays: origin offsets from the mech's centre and their length.
    static constexpr float kGroundRayDrop = 1.85f;
    static constexpr float kGroundRayLength = 0.23f;
    static constexpr float kGroundRaySpread = 0.4f;
    static constexpr float kMaxGroundNormalX = 0.7f;  // steeper to the right is no ground
    // A mech resting on something that is not ground (a corner the rays
    // miss, a wreck) slides off it sideways at this speed.
    static constexpr float kSlideOffSpeed = 3.0f;
    static constexpr float kRestingSpeed = 0.05f;   // vertical speed that counts as resting
    static constexpr float kSupportNormalY = 0.3f;  // a contact this upright holds the mech up
    static constexpr float kSideNormalX = 0.9f;     // a contact this level is a side
    static constexpr float kBurnPeriod = 0.25f;
    static constexpr int kBurnDamageLarge = 50;
    static constexpr int kBurnDamage = 60;
    static constexpr int kBurnContactDamage = 100;  // touching a burning enemy part

private:
    void RefreshDisplay();
    void RefreshAmmunition();
    void FillAmmunition();
    void PoseArm();
    void StartDeath();
    void RefreshHealthBar(float dt);
    void SetBodyColor(engine::Color c);
    bool BossBeaten() const;
    engine::Vec3 RespawnPoint() const;
    void NoteSupport(const engine::Collision2D& c);
    void SlideOffWhatHoldsIt();
    void KeepOutOfWedges();
    // What held the mech up in the last physics step: the contact point's x.
    bool supported_ = false;
    float supportX_ = 0;
    // Sides (to the mech's left or right) and a ceiling touched in the last physics step.
    bool sideLeft_ = false, sideRight_ = false, ceiling_ = false;
    bool deathRunning_ = false;  // Death or its continue is under way
    bool gameOver_ = false;      // no lives were left: nothing restarts
    bool wreckHeld_ = false;     // lost in a pit with no life left: it stays where it fell in
    // The current state may move the mech: it is alive and not a held wreck.
    bool Steers() const { return health > 0 && currentState && !wreckHeld_ && !gameOver_; }
    void HoldWreck();
    bool leaving_ = false;       // the game-over return has started
    // Every part drawn with the body's material: the red flash covers the whole mech.
    std::vector<engine::Ref<engine::Renderer>> bodyRenderers_;
};

}  // namespace vorlan
