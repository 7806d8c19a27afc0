/*
 * Shares a fixed set of device voices among one-shot sounds. A voice's serial is both its busy
 * flag and its age: Play stamps it, while Collect and the stop methods reset it to 0. The device
 * is held by reference and must outlive the pool.
 */
#include "platform/audio/VoicePool.h"

#include "platform/audio/AudioDevice.h"

namespace engine {

VoicePool::VoicePool(AudioDevice& device, int count) : device_(device) {
    voices_.reserve(static_cast<size_t>(count > 0 ? count : 0));
    for (int i = 0; i < count; ++i) {
        uint32_t id = device_.CreateVoice();
        // The device may give fewer voices than asked for; the pool then works with those it got.
        if (!id) break;
        voices_.push_back(Voice{id, {}, 1, 0});
    }
}

VoicePool::~VoicePool() {
    for (auto& v : voices_) device_.DeleteVoice(v.id);
}

void VoicePool::Collect() {
    for (auto& v : voices_)
        if (v.serial && device_.State(v.id) == VoiceState::Stopped) v.serial = 0;
}

VoicePool::Voice* VoicePool::Play(uint32_t buffer, float gain, float pitch, HandleId owner,
                                  float scale) {
    if (voices_.empty()) return nullptr;
    Collect();
    Voice* pick = nullptr;
    for (auto& v : voices_) {
        if (!v.serial) {
            pick = &v;
            break;
        }
        // The lowest serial started first: with 7, 4 and 9 all busy, 4 is taken.
        if (!pick || v.serial < pick->serial) pick = &v;
    }
    if (pick->serial) ++stolen_;
    pick->owner = owner;
    pick->scale = scale;
    pick->serial = nextSerial_++;
    device_.Play(pick->id, buffer, gain, pitch, false);
    return pick;
}

void VoicePool::StopOwner(HandleId owner) {
    for (auto& v : voices_)
        if (v.serial && v.owner == owner) {
            device_.Stop(v.id);
            v.serial = 0;
        }
}

void VoicePool::StopAll() {
    for (auto& v : voices_)
        if (v.serial) {
            device_.Stop(v.id);
            v.serial = 0;
        }
}

// Counts finished voices too until Collect has run.
int VoicePool::Busy() const {
    int n = 0;
    for (auto& v : voices_) n += v.serial ? 1 : 0;
    return n;
}

}  // namespace engine
