/*
 * Turns the menu state and the player's presses into the motion of the planet view. While the
 * planet state is up, PlanetSelector::Update first lets Pick change the selection, then shows the
 * name, then moves the planet and the view part of the way to their goals. Pick moves nothing
 * itself; it only sets the fields that the later steps read, so running it first makes a press
 * count in the same frame. Planets spin on their own, whatever the selector does.
 */
#include "flow/PlanetView.h"

#include <cctype>
#include <string>

#include "flow/MenuButtons.h"
#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/input/Touch.h"
#include "platform/physics/Physics3D.h"
#include "platform/render/Camera.h"
#include "platform/ui/Text.h"

namespace vorlan {

namespace {
const auto regSelector = engine::RegisterType<PlanetSelector>("PlanetSelector")
                             .Field("selected", &PlanetSelector::selected)
                             .Field("turnSpeed", &PlanetSelector::turnSpeed)
                             .Field("zoomSpeed", &PlanetSelector::zoomSpeed)
                             .Field("nameText", &PlanetSelector::nameText);
const auto regPlanet = engine::RegisterType<Planet>("Planet").Field("rotSpeed", &Planet::rotSpeed);

constexpr uint32_t kAllLayers = 0xffffffffu;
constexpr float kPickDistance = 100000;

// The primary press and where it is: the mouse button or key bound to
// "Fire1" at the pointer, or a finger touching down.
bool PrimaryPress(engine::Vec2& at) {
    // The bound button is asked before the touches, so one press gives one position even if a
    // finger also counts as "Fire1". `at` is left untouched when the result is false.
    if (engine::Input::GetButtonDown("Fire1")) {
        at = engine::Input::mousePosition();
        return true;
    }
    for (int i = 0; i < engine::Input::touchCount(); ++i) {
        engine::Touch t = engine::Input::GetTouch(i);
        if (t.phase == engine::TouchPhase::Began) {
            at = t.position;
            return true;
        }
    }
    return false;
}
}  // namespace

void PlanetSelector::Awake() {
    if (transform().childCount() > 0) childPlanet = engine::ObjectRef(&transform().GetChild(0)->gameObject());
    if (engine::Transform* p = transform().parent()) myParent = p->gameObject().GetComponent<Menu_Controller>();
    cam = GetComponent<engine::Camera>();
}

void PlanetSelector::Update() {
    // Without a controller on the parent the state is None and the view stays as it is.
    const MenuState state = myParent ? myParent->myMenuState : MenuState::None;
    if (state == MenuState::Main || state == MenuState::Upgrade) {
        transform().SetLocalRotation(engine::Quat::Identity());
        if (state == MenuState::Main) inPlanet = false;
        return;
    }
    if (state != MenuState::Planet) return;
    // On entering the planet view the rotation starts level, and the turn at the end of Update
    // then eases it towards the rest tilt.
    if (!inPlanet) {
        transform().SetLocalEulerAngles({0, 0, 0});
        inPlanet = true;
    }
    Pick();
    ShowName();

    const float dt = engine::Time::deltaTime();
    const float zoom = zoomSpeed * dt;
    // Each frame covers a share of the distance still left, so the glide slows as it arrives. With
    // zoomSpeed 4 and a frame of 0.02 s the share is 0.08: 10 units become 9.2.
    if (selected && selectedPlanet && childPlanet) {
        engine::Transform& p = selectedPlanet->transform();
        p.SetPosition(engine::Vec3::Lerp(p.position(), childPlanet->transform().position(), zoom));
    } else if (lastSelectedPlanet) {
        // selectedPlanet is already empty after a press on empty space, so the way back relies on
        // lastSelectedPlanet, which Pick does not clear.
        engine::Transform& p = lastSelectedPlanet->transform();
        p.SetPosition(engine::Vec3::Lerp(p.position(), originalPosition, zoom));
    }
    const engine::Quat target = engine::Quat::Euler(selected ? 0.0f : kRestTilt, 0, 0);
    transform().SetLocalRotation(engine::Quat::Slerp(transform().localRotation(), target, turnSpeed * dt));
}

void PlanetSelector::Pick() {
    engine::Vec2 at;
    if (!PrimaryPress(at)) return;
    engine::Camera* view = cam ? cam.get() : engine::Camera::main();
    if (!view) return;
    const engine::Ray r = view->ScreenPointToRay(at);
    engine::RaycastHit3D hit;
    // The ray tests all layers, and whatever it hits is taken as the planet; no Planet component
    // is looked for.
    if (!engine::Physics3D::Raycast(engine::Ray3D{r.origin, r.direction}, kPickDistance, kAllLayers, hit) ||
        !hit.gameObject) {
        selected = false;
        selectedPlanet = {};
        return;
    }
    // A hit while something is selected changes nothing, even on another planet. The player has to
    // press empty space before picking again.
    if (selected) return;
    selectedPlanet = engine::ObjectRef(hit.gameObject);
    lastSelectedPlanet = selectedPlanet;
    originalPosition = hit.gameObject->transform().position();
    selected = true;
}

void PlanetSelector::ShowName() {
    engine::Text* t = nameText.get();
    if (!t) return;
    std::string name;
    if (engine::Object* p = selected ? selectedPlanet.get() : nullptr) {
        name = p->name();
        if (name.starts_with("Planet ")) name.erase(0, 7);
        // The cast to unsigned char is needed because toupper is undefined for negative values,
        // which a plain char can hold.
        for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    // Called every frame of the planet view, so the text is set only when the name differs.
    if (t->text != name) t->SetText(name);
}

void Planet::Update() {
    // Multiplying on the right turns the planet about its own axis, even when it is tilted. At 10
    // degrees per second a frame of 0.02 s adds 0.2 degrees.
    transform().SetLocalRotation(transform().localRotation() *
                                 engine::Quat::AngleAxis(rotSpeed * engine::Time::deltaTime(), {0, 1, 0}));
}

}  // namespace vorlan
