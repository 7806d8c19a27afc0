#pragma once
// The garage's 3-D planet view: while the garage menu is in its planet state,
// a press picks a planet with a ray from the view's camera through the
// pointer; the picked planet glides up to the camera and the view levels
// out, a press on empty space lets it glide back. Each planet spins.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace engine {
class Camera;
class Text;
}

namespace vorlan {

class Menu_Controller;

class PlanetSelector : public engine::Component {
public:
    static constexpr float kRestTilt = 58;  // degrees about x while nothing is picked

    bool selected = false;
    float turnSpeed = 2;
    engine::ObjectRef childPlanet;  // where a picked planet comes to: the first child
    engine::ObjectRef selectedPlanet, lastSelectedPlanet;
    engine::Vec3 originalPosition;
    engine::Ref<Menu_Controller> myParent;  // on the parent
    engine::Ref<engine::Camera> cam;        // own camera, else the main one
    bool inPlanet = false;
    float zoomSpeed = 4;
    // Shows the picked planet's name ("Planet Voex" shows "VOEX"); empty
    // while nothing is picked. Optional.
    engine::Ref<engine::Text> nameText;

    void Awake() override;
    void Update() override;

private:
    void Pick();
    void ShowName();
};

class Planet : public engine::Component {
public:
    float rotSpeed = 10;  // degrees per second about its own up axis
    void Update() override;
};

}  // namespace vorlan
