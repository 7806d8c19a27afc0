/*
 * Ties a toggle to the stored PauseOnFocusLoss setting. OnEnable shows the stored value before it
 * calls ArmGuard, and Press writes the toggle's state back as 1 or 0, but only while canChange is
 * set.
 */
#include "flow/DesktopOptions.h"

#include "platform/core/Object.h"
#include "platform/core/Registry.h"

namespace vorlan {

namespace {
const auto kPauseOnFocusType = engine::RegisterType<Options_PauseOnFocusLoss>("Options_PauseOnFocusLoss")
                                   .Op("Press", &Options_PauseOnFocusLoss::Press)
                                   .Op("ASDF", &GuardedOption::ASDF);
}  // namespace

void Options_PauseOnFocusLoss::OnEnable() {
    engine::Toggle* t = TakeControl(toggle);
    if (!t) return;
    t->SetIsOn(keys::PauseOnFocusLoss.Get() != 0);
    ArmGuard();
}

void Options_PauseOnFocusLoss::Press() {
    if (!canChange) return;
    if (engine::Toggle* t = toggle.get()) keys::PauseOnFocusLoss.Set(t->isOn ? 1 : 0);
}

}  // namespace vorlan
