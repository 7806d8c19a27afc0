#include "flow/GarageSound.h"

#include "presentation/SoundFX.h"

namespace vorlan::menu_sound {

namespace {
// By operation name, so the flow library needs no link to the presentation one.
void Play(std::string_view what, std::string_view op) {
    if (heard) heard(what);
    if (SoundFX::_instance) SoundFX::_instance->Call(op);
}
}  // namespace

void Good() { Play("good", "PlayGood"); }
void Bad() { Play("bad", "PlayBad"); }
void Progress() { Play("progress", "PlayProgress"); }

}  // namespace vorlan::menu_sound
