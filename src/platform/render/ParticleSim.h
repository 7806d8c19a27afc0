#pragma once
// The simulation of one particle system, apart from any object: a fixed pool
// (no allocation after construction). It draws from the cosmetic random
// stream: runs repeat under one seed, and particles never move the game's numbers.
#include <vector>

#include "platform/core/Math.h"

namespace engine {

struct FloatRange {
    float min = 1, max = 1;
    float Draw() const;
};

enum class EmitShape { Point, Circle, Cone };

struct ParticleSettings {
    FloatRange startLifetime{1, 1};
    FloatRange startSpeed{2, 2};
    FloatRange startSize{0.2f, 0.2f};
    Color startColor = Color::White();
    Color startColor2 = Color::White();  // each particle picks between the two
    Vec2 gravity{0, 0};                  // world units / s²
    float drag = 0;                      // fraction of velocity lost per second
    Color endColor{1, 1, 1, 0};          // multiplies the start colour at the end of life
    float endSize = 1;                   // size multiplier at the end of life
    EmitShape shape = EmitShape::Point;
    float radius = 0.5f;                 // circle and cone base
    float angle = 25;                    // cone half angle, degrees
};

struct Particle {
    Vec2 position, velocity;
    float age = 0, lifetime = 1, size = 1;
    Color color;
};

// Where and which way new particles start (world or local frame).
struct EmitFrame {
    Vec2 origin;
    float direction = 90;  // degrees; the cone points this way
    Vec2 inherit;          // velocity added to each new particle
};

class ParticleSim {
public:
    explicit ParticleSim(int capacity = 0) { SetCapacity(capacity); }
    void SetCapacity(int capacity);  // drops live particles
    int capacity() const { return static_cast<int>(pool_.size()); }
    int alive() const { return alive_; }
    const Particle& operator[](int i) const { return pool_[i]; }

    // Emits up to n (the pool never grows); returns how many were made.
    int Emit(int n, const ParticleSettings& s, const EmitFrame& frame);
    void Step(float dt, const ParticleSettings& s);
    void Clear() { alive_ = 0; }
    // Colour and size of a live particle now, after the over-life changes.
    Color ColorOf(const Particle& p, const ParticleSettings& s) const;
    float SizeOf(const Particle& p, const ParticleSettings& s) const;

private:
    std::vector<Particle> pool_;
    int alive_ = 0;
};

}  // namespace engine
