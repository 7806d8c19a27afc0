#pragma once
// Emits, moves and draws soft round particles. The pool is fixed at
// `capacity`; emission stops when it is full.
#include "ParticleSim.h"
#include "Renderer.h"

namespace engine {

class ParticleSystem : public Renderer {
public:
    enum class Space { World, Local };

    int capacity = 256;
    float emissionRate = 10;  // particles per second while playing
    float duration = 0;       // seconds of emission after Play; 0: until stopped
    bool playOnEnable = true;
    Space simulationSpace = Space::World;
    bool additive = false;
    float softness = 0.6f;  // 0: hard discs, 1: fully soft
    // Start values and changes over life
    float lifetimeMin = 1, lifetimeMax = 1;
    float speedMin = 2, speedMax = 2;
    float sizeMin = 0.2f, sizeMax = 0.2f;
    Color startColor = Color::White();
    Color startColor2 = Color::White();  // each particle picks between the two
    Vec2 gravity{0, 0};
    float drag = 0;
    Color endColor{1, 1, 1, 0};  // multiplies the start colour at the end of life
    float endSize = 1;
    EmitShape shape = EmitShape::Point;
    float radius = 0.5f;
    float angle = 25;  // cone half angle
    ParticleSettings Settings() const;

    void Play();
    void Stop(bool clear = false);
    void Clear();
    void Emit(int count);
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return playing_ && emissionRate > 0; }
    int particleCount() const { return sim_.alive(); }
    const ParticleSim& simulation() const { return sim_; }
    void SetStartColor(Color c) { startColor = startColor2 = c; }

    void Awake() override;
    void OnEnable() override;
    void Simulate(float dt) override;
    bool PixelBounds(const ViewProjection& view, PixelRect& out) override;
    void Draw(DrawContext& ctx) override;

private:
    bool Map(const ViewProjection& view, Affine2& a) const;
    bool ViewMatters() const;
    EmitFrame Frame() const;
    ParticleSim sim_;
    bool playing_ = false;
    float pending_ = 0;
    float emitted_ = 0;  // seconds emitting since Play
    Vec2 lo_, hi_;
    float maxSize_ = 0;
};

}  // namespace engine
