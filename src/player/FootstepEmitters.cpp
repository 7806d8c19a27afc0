/*
 * Turns the mech's "Footstep" events into a step sound and particle puffs. FootstepEvents looks up
 * the two emitters below it once, then passes a step to the sound emitter and, by foot number, to
 * one or both puffs. The sound emitter settles its footstep kind and clip lists in Start, and Emit
 * plays from the list of that kind. ChangeFootSoundFX passes a player's touch on to the sound
 * emitter. The registrations at the end publish the fields and operations by name.
 */
#include "player/FootstepEmitters.h"

#include <algorithm>

#include "platform/physics/Collision2D.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/render/ParticleSystem.h"
#include "player/MechFxClips.h"
#include "player/MechFxMech.h"

namespace vorlan {
namespace {

// Sand puffs lie flat on the ground.
const engine::Quat kSandPuffRotation = engine::Quat::Euler(-90, 0, 0);

// A list that already has entries is kept whole: a list of two is not topped up to four.
void FillIfEmpty(std::vector<std::string>& list, std::span<const std::string_view> defaults) {
    if (list.empty()) list.assign(defaults.begin(), defaults.end());
}

// Draws among the first kClipChoices clips at most: six clips give n = 4 and indexes 0 to 3, two
// clips give 0 and 1. An empty list returns before the source is touched, so its previous clip is
// not replayed.
void PlayOneOf(engine::AudioSource& s, const std::vector<std::string>& clips) {
    int n = std::min(static_cast<int>(clips.size()), EmitSnowSound::kClipChoices);
    if (n <= 0) return;
    s.clip = clips[engine::Random::Range(0, n)];
    s.Play();
}

}  // namespace

void EmitSnowSound::Start() {
    // With keepFalse set, the source on this object replaces whatever aS held; otherwise aS stays
    // as assigned.
    if (keepFalse) aS = GetComponent<engine::AudioSource>();
    MechFacts mech = FindMech(transform().root().gameObject());
    // The mech's type overrides ft only when a mech is found at the root. The clip set is looked
    // up by size either way.
    if (mech.found) ft = mech.footstepType;
    const MechClipSet& clips = MechClips(mech.size);
    FillIfEmpty(snowClips, clips.snowSteps);
    FillIfEmpty(concreteClips, clips.concreteSteps);
    inVoex = world().activeSceneName() == "Voex";
    // Step sounds are synthesised on first use: ready them now, so that no
    // footstep in play stalls its frame building one.
    const std::vector<std::string>* steps =
        ft == FootstepType::concrete ? &concreteClips : ft == FootstepType::snow ? &snowClips : nullptr;
    // The lists must be filled by now, since steps points into one of them. The limit matches
    // PlayOneOf, so a fifth clip, which is never played, is not prepared either.
    if (aS && steps) {
        engine::AudioSystem& audio = world().GetSubsystem<engine::AudioSystem>();
        const size_t n = std::min(steps->size(), static_cast<size_t>(kClipChoices));
        for (size_t i = 0; i < n; ++i) audio.Prepare((*steps)[i]);
    }
}

void EmitSnowSound::Emit() {
    if (aS) {
        if (ft == FootstepType::concrete) PlayOneOf(*aS, concreteClips);
        else if (ft == FootstepType::snow) PlayOneOf(*aS, snowClips);
    }
    // The puff does not depend on aS or ft, so sand can rise even when no sound plays. The scene
    // test uses the answer Start stored.
    if (keepFalse && inVoex && sandStep && sandEmitter)
        world().Instantiate(sandStep, sandEmitter->transform().position(), kSandPuffRotation);
}

// Kept for the level objects that call it; nothing reads it.
void EmitSnowSound::Change(bool a) { changed = a; }

void EmitSnowstep::EMITL() {
    if (emit && psL) psL->Emit(1);
}

void EmitSnowstep::EMITR() {
    if (emit && psR) psR->Emit(1);
}

void ChangeFootSoundFX::OnCollisionEnter2D(const engine::Collision2D& c) {
    if (c.gameObject) Touched(*c.gameObject);
}

void ChangeFootSoundFX::Touched(engine::Object& other) {
    // The level object holds no reference to the emitter, so a player's touch reaches it through a
    // search of the world.
    if (!other.CompareTag("Player")) return;
    if (auto* steps = world().FindObjectOfType<EmitSnowSound>()) steps->Change(toConcrete);
}

void FootstepEvents::Start() { Find(); }

void FootstepEvents::Find() {
    // The flag is set before the search, so a mech lacking an emitter is not searched again on
    // each step. Emitters added after the first call are not picked up.
    if (found_) return;
    found_ = true;
    sound_ = gameObject().GetComponentInChildren<EmitSnowSound>(true);
    puffs_ = gameObject().GetComponentInChildren<EmitSnowstep>(true);
}

void FootstepEvents::Footstep(int foot) {
    // Covers a step that arrives before Start has run; later calls return at once.
    Find();
    if (sound_) sound_->Emit();
    if (!puffs_) return;
    // A landing (2) passes both tests and puffs under both feet, though it plays one sound. Foot 1
    // reaches EMITL alone, foot 0 EMITR alone.
    if (foot == kNearFoot || foot == kLanding) puffs_->EMITL();
    if (foot == kFarFoot || foot == kLanding) puffs_->EMITR();
}

namespace {
const auto regSound = engine::RegisterType<EmitSnowSound>("EmitSnowSound")
                          .Field("aS", &EmitSnowSound::aS)
                          .Field("snowClips", &EmitSnowSound::snowClips)
                          .Field("concreteClips", &EmitSnowSound::concreteClips)
                          .Field("changed", &EmitSnowSound::changed)
                          .Field("keepFalse", &EmitSnowSound::keepFalse)
                          .Field("ft", &EmitSnowSound::ft)
                          .Field("inVoex", &EmitSnowSound::inVoex)
                          .Field("sandEmitter", &EmitSnowSound::sandEmitter)
                          .Field("sandStep", &EmitSnowSound::sandStep)
                          .Op("Emit", &EmitSnowSound::Emit)
                          .Op("Change", &EmitSnowSound::Change);
const auto regPuffs = engine::RegisterType<EmitSnowstep>("EmitSnowstep")
                          .Field("psL", &EmitSnowstep::psL)
                          .Field("psR", &EmitSnowstep::psR)
                          .Field("emit", &EmitSnowstep::emit)
                          .Op("EMITL", &EmitSnowstep::EMITL)
                          .Op("EMITR", &EmitSnowstep::EMITR);
const auto regChange = engine::RegisterType<ChangeFootSoundFX>("ChangeFootSoundFX")
                           .Field("toConcrete", &ChangeFootSoundFX::toConcrete);
// The operation name must stay equal to the event name the clips raise.
const auto regEvents = engine::RegisterType<FootstepEvents>("FootstepEvents")
                           .Op("Footstep", &FootstepEvents::Footstep);
}  // namespace

}  // namespace vorlan
