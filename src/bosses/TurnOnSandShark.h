#pragma once
// The arena trigger of a sand shark fight: the mech's entry shows the arena
// (its barriers and camera zone are children here), the warning, and after
// `timeOffset` + 3 s the shark. A continue untriggers it; it can start the
// fight again only while its shark lives.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/Handle.h"

namespace vorlan {

class TurnOnSandShark : public engine::Component {
public:
    engine::ObjectRef sandShark;
    bool used = false;
    bool secondTime = false;  // starts the boss music
    std::string bossMusic;
    float timeOffset = 0;
    std::vector<engine::ObjectRef> kids;  // every object under it, itself first
    std::vector<engine::ObjectRef> destroyMe;
    engine::TemplateRef warningCanvas;

    static constexpr float kSharkDelay = 3;

    void Awake() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void UnTrigger();
    void Create();
};

// Scrolls a quicksand surface's pattern with game time.
class QuicksandOffset : public engine::Component {
public:
    float scrollSpeed = 0.5f;

    void Update() override;
};

}  // namespace vorlan
