#pragma once
// A menu button's way to another scene: its "Load" operation takes the name.
#include <string>

#include "platform/core/Component.h"

namespace vorlan {

class SceneLink : public engine::Component {
public:
    std::string scene;  // used when "Load" is called without a name
    void Load(const std::string& name);
};

}  // namespace vorlan
