#pragma once
// The game's random numbers, seeded by --seed for deterministic runs, and a
// second stream for what only shows (particles), so that skipping or adding
// cosmetic work never moves the numbers the game plays by.
#include <cstdint>

#include "Math.h"

namespace engine::Random {
void Seed(uint64_t seed);
uint64_t Next();
// Float in [min, max] inclusive.
float Range(float min, float max);
// Integer in [min, max): max exclusive; returns min when max <= min.
int Range(int min, int max);
float value();  // [0, 1]
Vec2 insideUnitCircle();
Vec3 insideUnitSphere();
Vec2 onUnitCircle();

namespace Cosmetic {
float value();  // [0, 1]
float Range(float min, float max);
Vec2 insideUnitCircle();
}  // namespace Cosmetic
}  // namespace engine::Random
