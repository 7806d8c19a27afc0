/*
 * Keeps live particles packed at the front of a fixed pool: Emit appends after them, Step ages,
 * moves and removes them, and ColorOf and SizeOf derive the present look from age without storing
 * it. An index therefore means the same particle only until the next Step.
 */
#include "ParticleSim.h"

#include "platform/core/Random.h"

namespace engine {

float FloatRange::Draw() const { return min == max ? min : Random::Cosmetic::Range(min, max); }

void ParticleSim::SetCapacity(int capacity) {
    pool_.assign(static_cast<size_t>(std::clamp(capacity, 0, 1 << 20)), Particle{});
    alive_ = 0;
}

int ParticleSim::Emit(int n, const ParticleSettings& s, const EmitFrame& f) {
    int made = 0;
    while (made < n && alive_ < capacity()) {
        Particle& p = pool_[alive_++];
        float dir = f.direction;
        Vec2 at = f.origin;
        if (s.shape == EmitShape::Circle) {
            Vec2 u = Random::Cosmetic::insideUnitCircle();
            at += u * s.radius;
            // A particle at the exact centre has no outward direction, so it gets a random one.
            dir = u.SqrLength() > 0 ? std::atan2(u.y, u.x) * kRad2Deg : Random::Cosmetic::Range(0.0f, 360.0f);
        } else if (s.shape == EmitShape::Cone) {
            float side = Random::Cosmetic::Range(-1.0f, 1.0f);
            // One draw sets both tilt and offset, so paths spread apart: with direction 90 and
            // angle 25, side 1 starts at the left edge and heads for 115.
            dir += side * s.angle;
            float d = f.direction * kDeg2Rad;
            at += Vec2{-std::sin(d), std::cos(d)} * (side * s.radius);
        }
        float speed = s.startSpeed.Draw();
        p.position = at;
        p.velocity = Vec2{std::cos(dir * kDeg2Rad), std::sin(dir * kDeg2Rad)} * speed + f.inherit;
        p.age = 0;
        // Kept above zero because ColorOf and SizeOf divide by it.
        p.lifetime = std::max(s.startLifetime.Draw(), 1e-3f);
        p.size = s.startSize.Draw();
        p.color = s.startColor == s.startColor2 ? s.startColor
                                                : Color::Lerp(s.startColor, s.startColor2, Random::Cosmetic::value());
        ++made;
    }
    return made;
}

void ParticleSim::Step(float dt, const ParticleSettings& s) {
    if (!(dt > 0)) return;
    // Clamped so a long step stops the particle instead of reversing it: drag 2 keeps 0.8 at dt
    // 0.1 and 0 at dt 0.6.
    float keep = std::clamp(1.0f - s.drag * dt, 0.0f, 1.0f);
    for (int i = 0; i < alive_;) {
        Particle& p = pool_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            p = pool_[--alive_];  // swap the last live one in; order does not matter
            // i stays put because the particle moved here has not been stepped yet.
            continue;
        }
        p.velocity = (p.velocity + s.gravity * dt) * keep;
        p.position += p.velocity * dt;
        ++i;
    }
}

Color ParticleSim::ColorOf(const Particle& p, const ParticleSettings& s) const {
    float t = p.age / p.lifetime;
    Color m = Color::Lerp(Color::White(), s.endColor, t);
    return {p.color.r * m.r, p.color.g * m.g, p.color.b * m.b, p.color.a * m.a};
}

float ParticleSim::SizeOf(const Particle& p, const ParticleSettings& s) const {
    return p.size * math::LerpUnclamped(1.0f, s.endSize, p.age / p.lifetime);
}

}  // namespace engine
