/*
 * Holds the flying stage's small trigger and timer components: gun pickups, screen controls that
 * fade, the exit, flickering lights and the way into the stage. A generator makes a pickup and
 * writes its gun type, the pickup's Start dresses it to match, and touching it arms the ship.
 * Triggers respond only to the object tagged "PlayerSpace", while the ship's data is reached
 * through SpaceShipMovement::_instance. Delayed steps run by registered name, so those strings
 * must agree with the Invoke calls.
 */
#include "space/GunPickUpSpace.h"

#include <algorithm>
#include <cmath>

#include "common/Enums.h"
#include "platform/anim/Animator.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/core/Registry.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Light2D.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/ui/CurvedText.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"
#include "presentation/Fader.h"
#include "presentation/MusicManager.h"
#include "space/SpaceShipMovement.h"

namespace vorlan {

using engine::Vec3;

namespace {

const auto regGen = engine::RegisterType<SpaceGunPickupGenerator>("SpaceGunPickupGenerator")
                        .Field("gunPickUp", &SpaceGunPickupGenerator::gunPickUp)
                        .Field("gunType", &SpaceGunPickupGenerator::gunType)
                        .Op("Create", &SpaceGunPickupGenerator::Create);

const auto regPickup = engine::RegisterType<GunPickUpSpace>("GunPickUpSpace")
                           .Field("chSprite", &GunPickUpSpace::chSprite)
                           .Field("gunType", &GunPickUpSpace::gunType)
                           .Field("gunImages", &GunPickUpSpace::gunImages)
                           .Field("gunColors", &GunPickUpSpace::gunColors)
                           .Field("gunPickUpPS", &GunPickUpSpace::gunPickUpPS);

const auto regButton = engine::RegisterType<SpaceTransparentButton>("SpaceTransparentButton")
                           .Field("player", &SpaceTransparentButton::player);

const auto regFade = engine::RegisterType<SpaceSceneFadeOut>("SpaceSceneFadeOut")
                         .Field("sceneToLoad", &SpaceSceneFadeOut::sceneToLoad)
                         .Op("Loadd", &SpaceSceneFadeOut::Loadd);

const auto regFlicker = engine::RegisterType<SpaceSceneLightFlicker>("SpaceSceneLightFlicker")
                            .Field("myLight", &SpaceSceneLightFlicker::myLight)
                            .Field("vlb", &SpaceSceneLightFlicker::vlb)
                            .Field("offset", &SpaceSceneLightFlicker::offset)
                            .Field("sine", &SpaceSceneLightFlicker::sine)
                            .Field("sineSpeed", &SpaceSceneLightFlicker::sineSpeed)
                            .Field("maxIntensity", &SpaceSceneLightFlicker::maxIntensity)
                            .Op("ChangeLight", &SpaceSceneLightFlicker::ChangeLight);

const auto regGo = engine::RegisterType<GoToSpace>("GoToSpace").Op("Space", &GoToSpace::Space);

bool IsShip(const engine::Collider2D& c) { return c.gameObject().CompareTag("PlayerSpace"); }

// Scales the alpha alone and keeps the hue, so a faded control is the same colour seen through.
engine::Color Times(engine::Color c, float alpha) { return {c.r, c.g, c.b, c.a * alpha}; }

}  // namespace

// ---------------------------------------------------------------- gun pickups

void SpaceGunPickupGenerator::OnTriggerEnter2D(engine::Collider2D& other) {
    if (IsShip(other)) Create();
}

void SpaceGunPickupGenerator::Create() {
    if (!gunPickUp) return;
    // x is measured from the generator, but y is drawn around the world's zero line, so the
    // generator's own height has no influence.
    const Vec3 at{transform().position().x + kAhead, engine::Random::Range(-kSpreadY, kSpreadY), 0};
    engine::Object* p = world().Instantiate(gunPickUp, at, engine::Quat::Identity());
    if (!p) return;
    // The type has to be written before the pickup's Start runs, because the picture and colour
    // are chosen there.
    if (GunPickUpSpace* g = p->GetComponent<GunPickUpSpace>()) g->gunType = gunType;
}

// Maps a gun type to the slot Start uses in gunImages and gunColors, so both lists must follow
// this order. Types outside the four give -1, and the pickup then keeps the look of its template.
int GunPickUpSpace::ImageIndex(int type) {
    switch (static_cast<GunType>(type)) {
        case GunType::Pistol: return 0;
        case GunType::MachineGun: return 1;
        case GunType::Homing: return 2;
        case GunType::Spread: return 3;
        default: return -1;
    }
}

void GunPickUpSpace::Start() {
    // Without a sprite set in the data, the renderer of the first child is used.
    if (!chSprite && transform().childCount() > 0)
        chSprite = transform().GetChild(0)->gameObject().GetComponent<engine::ShapeRenderer>();
    engine::ShapeRenderer* r = chSprite.get();
    const int i = ImageIndex(gunType);
    if (!r || i < 0) return;
    // Each list is checked on its own, so a short or empty one leaves just that part of the look
    // unchanged.
    if (static_cast<size_t>(i) < gunImages.size()) r->SetArt(r->art, gunImages[static_cast<size_t>(i)]);
    if (static_cast<size_t>(i) < gunColors.size()) r->color = gunColors[static_cast<size_t>(i)];
}

void GunPickUpSpace::OnTriggerEnter2D(engine::Collider2D& other) {
    // An inactive pickup is ignored, so it can't be collected while hidden.
    if (!IsShip(other) || !gameObject().activeInHierarchy()) return;
    SpaceShipMovement* s = SpaceShipMovement::_instance;
    if (!s) return;
    s->currentGun = gunType;
    const auto g = static_cast<GunType>(gunType);
    // These three types get their ammunition refilled; the pistol is left out. The count is set to
    // the maximum and not added to it: 5 left of 40 becomes 40, not 45. Both lists are checked
    // because gunType comes from data and indexes them directly.
    if ((g == GunType::MachineGun || g == GunType::Homing || g == GunType::Spread) && gunType >= 0 &&
        static_cast<size_t>(gunType) < s->bullets.size() && static_cast<size_t>(gunType) < s->maxBullets.size())
        s->bullets[static_cast<size_t>(gunType)] = s->maxBullets[static_cast<size_t>(gunType)];
    if (engine::CurvedText* t = s->curvedText.get()) t->SetText(std::string(GunTypeName(g)));
    if (engine::Animator* a = s->curvedTextAnimator.get()) a->Play("GunNameRotateRotate", -1, 0);
    if (gunPickUpPS) {
        // The effect is made a child of the ship, so it travels along with it.
        engine::Object* fx = world().Instantiate(gunPickUpPS, s->transform().position(), engine::Quat::Identity(),
                                                 &s->transform());
        if (fx) {
            ps = fx;
            if (auto* p = fx->GetComponent<engine::ParticleSystem>()) {
                if (gunType >= 0 && static_cast<size_t>(gunType) < gunColors.size())
                    p->startColor = p->startColor2 = gunColors[static_cast<size_t>(gunType)];
                p->Emit(1);
            }
        }
    }
    s->Yellow();
    world().Destroy(&gameObject());
}

// ---------------------------------------------------------------- fading controls

void SpaceTransparentButton::Start() {
    cam = engine::Camera::main();
    images.clear();
    std::vector<engine::Graphic*> all;
    gameObject().GetComponentsInChildren(all, true);
    for (engine::Graphic* g : all) {
        if (auto* t = dynamic_cast<engine::Text*>(g)) {
            if (!text) text = t;
            continue;
        }
        images.emplace_back(g);
    }
    if (engine::Text* t = text.get()) {
        whiteTextColor = t->color;
        clearTextColor = Times(t->color, kClearAlpha);
    }
    whiteColor.clear();
    clearColor.clear();
    for (const auto& ref : images) {
        engine::Graphic* g = ref.get();
        // A graphic that no longer resolves still gets an entry, which keeps images, whiteColor
        // and clearColor matched index by index.
        const engine::Color c = g ? g->color : engine::Color::White();
        whiteColor.push_back(c);
        clearColor.push_back(Times(c, kClearAlpha));
    }
}

void SpaceTransparentButton::Update() {
    engine::Camera* c = cam.get();
    engine::Object* p = player.get();
    if (!p)
        if (SpaceShipMovement* s = SpaceShipMovement::_instance) p = &s->gameObject();
    if (c && p) {
        const Vec3 screen = c->WorldToScreenPoint(p->transform().position());
        const float w = static_cast<float>(engine::Input::screenWidth());
        const float h = static_cast<float>(engine::Input::screenHeight());
        // On a 1920 by 1080 screen this holds for x below 800 and y above about 635, the corner
        // where the ship would be under the controls. Without a camera or ship, turnClear keeps
        // its last value.
        turnClear = screen.x < w / 2.4f && screen.y > h / 1.7f;
    }
    // The blend starts from the current colour, so each frame covers a share of the gap that is
    // left: quick at first, then slower. A change of direction midway starts from the present
    // shade without a jump.
    const float t = kFadeRate * engine::Time::deltaTime();
    for (size_t i = 0; i < images.size() && i < whiteColor.size(); ++i) {
        engine::Graphic* g = images[i].get();
        if (g) g->color = engine::Color::Lerp(g->color, turnClear ? clearColor[i] : whiteColor[i], t);
    }
    if (engine::Text* tx = text.get())
        tx->color = engine::Color::Lerp(tx->color, turnClear ? clearTextColor : whiteTextColor, t);
}

// ---------------------------------------------------------------- exit and lights

void SpaceSceneFadeOut::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!IsShip(other)) return;
    SpaceShipMovement* s = SpaceShipMovement::_instance;
    // A ship that is already dead doesn't trigger the exit.
    if (s && s->dead) return;
    engine::BoxCollider2D* box = GetComponent<engine::BoxCollider2D>();
    if (box && !box->enabled()) return;  // once
    // The disabled collider doubles as the record that the exit was used, so re-entering can't
    // queue a second load.
    if (box) box->SetEnabled(false);
    if (Fader::_instance) Fader::_instance->Fade();
    if (MusicManager::_instance) MusicManager::_instance->turnOff = true;
    // The wait gives the fade and the music's end, both begun just above, time to play before the
    // scene is replaced.
    Invoke("Loadd", kLoadAfter);
}

void SpaceSceneFadeOut::Loadd() { world().LoadScene(sceneToLoad); }

void SpaceSceneLightFlicker::Awake() {
    // myLight falls back to the light on this object; vlb has no fallback, and a null one is
    // skipped wherever it is used.
    if (!myLight) myLight = GetComponent<engine::Light2D>();
    if (sine) Invoke("ChangeLight", 0.2f);
}

// Picks a random brightness and queues itself again, after either a long pause of 0.5 to 2 seconds
// or a short one of at most 0.2, so steady spells mix with quick bursts. The main light gets twice
// the beam's value.
void SpaceSceneLightFlicker::ChangeLight() {
    intensity = engine::Random::Range(0.2f, 1.2f);
    if (engine::Light2D* beam = vlb.get()) beam->intensity = intensity;
    if (engine::Light2D* l = myLight.get()) l->intensity = intensity * 2;
    if (engine::Random::Range(0, 2) == 0) Invoke("ChangeLight", engine::Random::Range(0.5f, 2.0f));
    else Invoke("ChangeLight", engine::Random::Range(0.05f, 0.2f));
}

void SpaceSceneLightFlicker::Update() {
    if (!sine) return;
    // Shifts the sine from -1..1 to 0..1. The beam takes that value as it is, while the main light
    // is scaled: with maxIntensity 3 and offset 1 it swings between 1 and 4.
    intensity = (std::sin(engine::Time::time() * sineSpeed) + 1) * 0.5f;
    if (engine::Light2D* beam = vlb.get()) beam->intensity = intensity;
    if (engine::Light2D* l = myLight.get()) l->intensity = intensity * maxIntensity + offset;
}

// Waits kAfter seconds from its start, then loads the flying stage by its scene name.
void GoToSpace::Start() { Invoke("Space", kAfter); }

void GoToSpace::Space() { world().LoadScene("Space Scene"); }

}  // namespace vorlan
