#pragma once
// What a boss tells the run report (--report): a boss component implements
// this beside its `EnemyHealth`, and the report lists it under "bosses" with
// its class name, its health and what it is doing now.
#include <string>

namespace vorlan {

class ReportedBoss {
public:
    virtual ~ReportedBoss() = default;
    // The current attack or state, as the boss names it (e.g. "Swipe").
    virtual std::string ReportedState() const = 0;
};

}  // namespace vorlan
