/*
 * Reads of stored settings pass through a key's Get, which asks the store for the value's kind
 * first, then checks the value itself. A missing key yields the default silently and writes
 * nothing. A bad one is logged and put right in the store before the default is returned, so the
 * warning does not come back on the next read. The same key constants also feed a table built at
 * compile time, which AllStoredKeys exposes.
 */
#include "common/StoredKeys.h"

#include <array>
#include <cmath>
#include <string>

#include "platform/core/Log.h"

namespace vorlan {

namespace {

const char* KindName(engine::PrefKind k) {
    switch (k) {
        case engine::PrefKind::Int: return "a whole number";
        case engine::PrefKind::Float: return "a number with a fraction";
        case engine::PrefKind::String: return "text";
        case engine::PrefKind::None: break;
    }
    return "nothing";
}

// Words the accepted range for the warning: FrameRate (30 to 60, step 30) gives "30 or 60",
// Credits "0 or more", LevelLoad "0..4". The hi test comes before the subtraction, which could
// overflow for an open-ended key with a negative lo.
std::string Accepted(const IntKey& k) {
    if (k.step > 1 && k.hi != INT_MAX && (k.hi - k.lo) / k.step == 1)
        return std::to_string(k.lo) + " or " + std::to_string(k.hi);
    if (k.hi == INT_MAX) return std::to_string(k.lo) + " or more";
    return std::to_string(k.lo) + ".." + std::to_string(k.hi);
}

// One line, then the repair, so the next read has nothing to say.
void Repair(engine::PrefStore& s, const IntKey& k, const std::string& problem) {
    // A bad hasData of 7 is deleted, so Present turns false; a bad LevelsFinished of 9 becomes a
    // stored 0.
    if (k.dropWhenBad) {
        engine::log::Warn("stored \"", k.name, "\" ", problem, "; taken as never written");
        s.DeleteKey(k.name);
    } else {
        engine::log::Warn("stored \"", k.name, "\" ", problem, "; using ", k.absent);
        s.SetInt(k.name, k.absent);
    }
}

}  // namespace

int IntKey::Get(engine::PrefStore& s) const {
    const engine::PrefKind kind = s.KindOf(name);
    if (kind == engine::PrefKind::None) return absent;
    // Comes before the kind check, so text stored under EarlyAdopter is neither reported nor
    // repaired.
    if (presenceOnly) return s.GetInt(name, absent);
    if (kind != engine::PrefKind::Int) {
        Repair(s, *this, std::string("is ") + KindName(kind) + ", not a whole number");
    } else {
        const int v = s.GetInt(name, absent);
        if (Accepts(v)) return v;
        Repair(s, *this, "= " + std::to_string(v) + " is not " + Accepted(*this));
    }
    return absent;
}

float FloatKey::Get(engine::PrefStore& s) const {
    const engine::PrefKind kind = s.KindOf(name);
    if (kind == engine::PrefKind::None) return absent;
    if (kind == engine::PrefKind::Float || kind == engine::PrefKind::Int) {
        // Reads by the stored kind: a whole 1 under MasterVolume comes back as 1.0, while 1.5 is
        // refused and overwritten with 1.
        const float v = kind == engine::PrefKind::Float ? s.GetFloat(name, absent)
                                                        : static_cast<float>(s.GetInt(name, 0));
        if (std::isfinite(v) && v >= lo && v <= hi) return v;
        engine::log::Warn("stored \"", name, "\" = ", v, " is not within ", lo, "..", hi, "; using ", absent);
    } else {
        engine::log::Warn("stored \"", name, "\" is ", KindName(kind), ", not a number; using ", absent);
    }
    s.SetFloat(name, absent);
    return absent;
}

std::string StringKey::Get(engine::PrefStore& s) const {
    const engine::PrefKind kind = s.KindOf(name);
    if (kind == engine::PrefKind::String) return s.GetString(name, "");
    if (kind != engine::PrefKind::None) {
        engine::log::Warn("stored \"", name, "\" is ", KindName(kind), ", not text; taken as never written");
        s.DeleteKey(name);
    }
    return "";
}

namespace {

constexpr StoredKeyInfo Info(IntKey k, bool presence = false) {
    return {k.name, KeyType::Int, static_cast<float>(k.absent), presence};
}
constexpr StoredKeyInfo Info(FloatKey k) { return {k.name, KeyType::Float, k.absent, false}; }
constexpr StoredKeyInfo Info(StringKey k) { return {k.name, KeyType::String, 0, false}; }

constexpr int kNamedKeys = 17;

// Named keys take slots 0..16 and upgrades 17..36, so Upgrade(0), HealthUpgrade, sits at 17. A new
// named key needs kNamedKeys raised too: too many initialisers fail to compile, while too high a
// count leaves blank entries.
constexpr std::array<StoredKeyInfo, kNamedKeys + SaveData::kCount> kCatalogue = [] {
    std::array<StoredKeyInfo, kNamedKeys + SaveData::kCount> all{};
    // true: some reader tests presence, so absent and 0 differ.
    const std::array<StoredKeyInfo, kNamedKeys> named = {
        Info(keys::Credits),
        Info(keys::VorlanType),
        Info(keys::BehemothColor, true),
        Info(keys::PhoenixColor, true),
        Info(keys::LevelLoad),
        Info(keys::LevelsFinished),
        Info(keys::hasData, true),
        Info(keys::GameFinish),
        Info(keys::BehemothFinish),
        Info(keys::PhoenixFinish),
        Info(keys::ShownHardMode),
        Info(keys::HardMode),
        Info(keys::EarlyAdopter, true),
        Info(keys::FrameRate, true),
        Info(keys::ScreenShake, true),
        Info(keys::MasterVolume),
        Info(keys::MusicVolume),
    };
    for (int i = 0; i < kNamedKeys; ++i) all[i] = named[i];
    for (int i = 0; i < SaveData::kCount; ++i) all[kNamedKeys + i] = Info(keys::Upgrade(i));
    return all;
}();

}  // namespace

std::span<const StoredKeyInfo> AllStoredKeys() { return kCatalogue; }

}  // namespace vorlan
