#pragma once
// One random generator for the game; seeded by --seed for deterministic runs.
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
}  // namespace engine::Random
