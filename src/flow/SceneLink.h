#pragma once
// A way to another scene: a menu button's "Load" operation takes the name;
// with `onPlayerEnter` the object's trigger loads `scene` when the player's
// mech walks in (a stage's exit).
#include <string>

#include "platform/core/Component.h"

namespace vorlan {

class SceneLink : public engine::Component {
public:
    std::string scene;  // used when "Load" is called without a name
    bool onPlayerEnter = false;
    void Load(const std::string& name);
    void OnTriggerEnter2D(engine::Collider2D& other) override;

private:
    bool entered_ = false;
};

}  // namespace vorlan
