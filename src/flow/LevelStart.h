#pragma once
// A level's start object: clears any pause, creates the chosen mech (stored
// "VorlanType", repaired to "Behemoth" when unknown) and beams it in. The mech
// is hidden at once; at 0.8 s the beam shows at "Spawn"; at 2 s the mech
// lands there with a burst and a shake and the camera rig and HUD, parked
// meanwhile, ride on it again; the beam's particles stop 0.4 s later and the
// start object goes 3 s after the landing.
#include <string>
#include <vector>

#include "common/Enums.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/Handle.h"

namespace vorlan {

class MainSetter : public engine::Component {
public:
    engine::TemplateRef Behemoth, Fenrir, Phoenix;  // "Fenrir" is placed with Behemoth
    engine::ObjectRef a;                            // the placed mech, named "MAIN"
    // Shared material names by skin index, for bodies drawn with the mech's
    // own material; empty leaves the dressing to the mech itself.
    std::vector<std::string> behemothMats, phoenixMats;
    engine::ObjectRef laser;  // the beam: this object's first child
    engine::ObjectRef cameraObj, canvasObj;  // parked off the mech while it is hidden
    engine::Ref<engine::AudioSource> aS;
    std::string laserStart = "ui_progress";  // beam sound
    std::string vorlanStart = "land";        // landing sound
    FootstepType footstepType = FootstepType::snow;  // the level's ground, handed to the mech
    engine::TemplateRef startPrefab;         // landing effect

    static constexpr float kLaserDelay = 0.8f;
    static constexpr float kHideDelay = 0.001f;
    static constexpr float kLandDelay = 2.0f;
    static constexpr float kLaserOffDelay = 0.4f;
    static constexpr float kRemoveDelay = 3.0f;
    static constexpr float kLandingVolume = 0.25f;
    static constexpr float kLandingTrauma = 0.55f;

    void Awake() override;
    void LaserStart();
    void Kill();
    void Starting();
    void TurnOffLaser();

private:
    void Place();
    void Dress(engine::Object& mech, bool isBehemoth, bool skinned);
    static void ShowBeamShapes(engine::Object& beam, bool on);
};

// The landing effect's one-off burst from the particle systems on its object.
class LevelStartBurst : public engine::Component {
public:
    int count = 100;
    void Start() override;
};

}  // namespace vorlan
