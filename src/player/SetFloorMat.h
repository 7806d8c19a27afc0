#pragma once
// On a parent of a level's floor pieces: gives every piece the floor's
// physics material and its drawn material, so a level's ground is tuned and
// coloured in one place.
#include <string>

#include "platform/core/Component.h"

namespace vorlan {

class SetFloorMat : public engine::Component {
public:
    std::string mat;        // a physics material of the project
    std::string actualMat;  // a drawing material

    void Start() override;
};

}  // namespace vorlan
