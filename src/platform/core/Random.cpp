/*
 * Keeps two independent generator states, one for gameplay and one for cosmetic draws, behind free
 * functions. Each draw advances its stream, so the order and number of calls determine later
 * results. Seed resets both; the streams are unsynchronised globals.
 */
#include "Random.h"

namespace engine::Random {

namespace {
// xoshiro-style 64-bit generator state; splitmix64 seeds it.
uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

struct Stream {
    uint64_t state[4];
    uint64_t Next() {
        uint64_t result = Rotl(state[1] * 5, 7) * 9;
        uint64_t t = state[1] << 17;
        state[2] ^= state[0];
        state[3] ^= state[1];
        state[1] ^= state[2];
        state[0] ^= state[3];
        state[2] ^= t;
        state[3] = Rotl(state[3], 45);
        return result;
    }
    // Keeps the top 24 bits, which a float holds exactly. Dividing by 16777215 makes both 0 and 1
    // reachable.
    float value() { return static_cast<float>(Next() >> 40) / static_cast<float>((1ull << 24) - 1); }
    float Range(float min, float max) { return min + (max - min) * value(); }
    Vec2 insideUnitCircle() {
        for (;;) {
            Vec2 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
            // Rejecting points outside the circle keeps the density even, at the cost of a varying
            // number of draws.
            if (p.SqrLength() <= 1.0f) return p;
        }
    }
};
// Fixed starting states make unseeded runs repeatable too. A state of all zeros would only ever
// yield zeros.
Stream game{{0x9E3779B97F4A7C15ull, 0xBF58476D1CE4E5B9ull, 0x94D049BB133111EBull, 1}};
Stream cosmetic{{0x2545F4914F6CDD1Dull, 0x9E3779B97F4A7C15ull, 0xD1B54A32D192ED03ull, 7}};
uint64_t SplitMix(uint64_t& s) {
    uint64_t z = (s += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
}  // namespace

void Seed(uint64_t seed) {
    for (auto& s : game.state) s = SplitMix(seed);
    for (auto& s : cosmetic.state) s = SplitMix(seed);  // continues the same sequence: a stream of its own
}

uint64_t Next() { return game.Next(); }

float value() { return game.value(); }

float Range(float min, float max) { return game.Range(min, max); }

int Range(int min, int max) {
    if (max <= min) return min;
    // Widened first because max - min can overflow int. Range(-3, 4) has span 7 and yields -3 to
    // 3.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    return static_cast<int>(min + static_cast<int64_t>(Next() % span));
}

Vec2 insideUnitCircle() { return game.insideUnitCircle(); }
Vec3 insideUnitSphere() {
    for (;;) {
        // Braces evaluate left to right, so x, y and z take their draws in a fixed order.
        Vec3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (p.SqrLength() <= 1.0f) return p;
    }
}
Vec2 onUnitCircle() {
    float a = Range(0.0f, 2 * kPi);
    return {std::cos(a), std::sin(a)};
}

namespace Cosmetic {
float value() { return cosmetic.value(); }
float Range(float min, float max) { return cosmetic.Range(min, max); }
Vec2 insideUnitCircle() { return cosmetic.insideUnitCircle(); }
}  // namespace Cosmetic

}  // namespace engine::Random
