/*
 * Connects a ParticleSim to a scene object: exposes its fields and operations by name, feeds
 * settings and an emission frame to the simulation, and draws the result. Simulate advances the
 * particles, then records the box and largest size that PixelBounds turns into a screen rectangle.
 * Draw maps positions through the same Map as PixelBounds, so both work in the same pixels. Play
 * and Stop switch timed emission, while Emit adds particles whether or not the system is playing.
 */
#include "ParticleSystem.h"

#include <cfloat>
#include <vector>

#include "platform/core/Object.h"

namespace engine {

namespace {
struct Registration {
    Registration() {
        RegisterEnum<ParticleSystem::Space>({{"World", 0}, {"Local", 1}});
        RegisterEnum<EmitShape>({{"Point", 0}, {"Circle", 1}, {"Cone", 2}});
        RegisterType<ParticleSystem>("ParticleSystem")
            .Base<Renderer>()
            .Field("capacity", &ParticleSystem::capacity)
            .Field("emissionRate", &ParticleSystem::emissionRate)
            .Field("duration", &ParticleSystem::duration)
            .Field("playOnEnable", &ParticleSystem::playOnEnable)
            .Field("simulationSpace", &ParticleSystem::simulationSpace)
            .Field("additive", &ParticleSystem::additive)
            .Field("softness", &ParticleSystem::softness)
            .Field("lifetimeMin", &ParticleSystem::lifetimeMin)
            .Field("lifetimeMax", &ParticleSystem::lifetimeMax)
            .Field("speedMin", &ParticleSystem::speedMin)
            .Field("speedMax", &ParticleSystem::speedMax)
            .Field("sizeMin", &ParticleSystem::sizeMin)
            .Field("sizeMax", &ParticleSystem::sizeMax)
            .Field("startColor", &ParticleSystem::startColor)
            .Field("startColor2", &ParticleSystem::startColor2)
            .Field("gravity", &ParticleSystem::gravity)
            .Field("drag", &ParticleSystem::drag)
            .Field("endColor", &ParticleSystem::endColor)
            .Field("endSize", &ParticleSystem::endSize)
            .Field("shape", &ParticleSystem::shape)
            .Field("radius", &ParticleSystem::radius)
            .Field("angle", &ParticleSystem::angle)
            .Op("Play", &ParticleSystem::Play)
            .Op("Stop", &ParticleSystem::Stop)
            .Op("Clear", &ParticleSystem::Clear)
            .Op("Emit", &ParticleSystem::Emit);
    }
} registration;
}  // namespace

void ParticleSystem::Awake() { sim_.SetCapacity(capacity); }

ParticleSettings ParticleSystem::Settings() const {
    ParticleSettings s;
    // A maximum below its minimum is raised to it: lifetimeMin 2 with lifetimeMax 1 gives the
    // fixed range 2 to 2.
    s.startLifetime = {lifetimeMin, std::max(lifetimeMin, lifetimeMax)};
    s.startSpeed = {speedMin, std::max(speedMin, speedMax)};
    s.startSize = {sizeMin, std::max(sizeMin, sizeMax)};
    s.startColor = startColor;
    s.startColor2 = startColor2;
    s.gravity = gravity;
    s.drag = drag;
    s.endColor = endColor;
    s.endSize = endSize;
    s.shape = shape;
    s.radius = radius;
    s.angle = angle;
    return s;
}

void ParticleSystem::OnEnable() {
    Renderer::OnEnable();
    if (playOnEnable) {
        // Play returns at once while playing_ is set, so it is cleared first to restart the burst
        // and its counters on every such enable.
        playing_ = false;
        Play();
    }
}

void ParticleSystem::Play() {
    if (playing_) return;
    playing_ = true;
    pending_ = 0;
    emitted_ = 0;
}

void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    if (clear) sim_.Clear();
}

void ParticleSystem::Clear() { sim_.Clear(); }

// In local space the defaults stay, origin zero and direction 90, since Map applies the transform
// when drawing. In world space the object's up direction is fixed at birth: an object turned 90
// degrees counter-clockwise emits towards 180, and particles already out do not follow it.
EmitFrame ParticleSystem::Frame() const {
    EmitFrame f;
    if (simulationSpace == Space::World) {
        f.origin = transform().position().xy();
        Vec3 up = transform().TransformDirection({0, 1, 0});
        f.direction = std::atan2(up.y, up.x) * kRad2Deg;
    }
    return f;
}

void ParticleSystem::Emit(int count) {
    // A changed capacity takes effect here or in Simulate, and the resize drops the live
    // particles.
    if (sim_.capacity() != capacity) sim_.SetCapacity(capacity);
    if (count > 0) sim_.Emit(count, Settings(), Frame());
}

// Another component on this object whose type watches the view keeps the simulation running even
// when drawing is off.
bool ParticleSystem::ViewMatters() const {
    for (const auto& c : gameObject().components())
        if (c.get() != this && c->type().watchesView) return true;
    return false;
}

void ParticleSystem::Simulate(float dt) {
    // Unseen and unwatched (a headless run): particles are only looks and draw
    // from their own random numbers, so leaving them out changes nothing else.
    // Emission timing still runs, so a burst ends when it would have.
    if (!drawingOn() && !ViewMatters()) {
        sim_.Clear();
        if (playing_ && emissionRate > 0 && duration > 0 && dt > 0) {
            if (duration - emitted_ <= 0) playing_ = false;  // as the drawn path decides it
            emitted_ += dt;
        }
        lo_ = {FLT_MAX, FLT_MAX};
        hi_ = {-FLT_MAX, -FLT_MAX};
        maxSize_ = 0;
        return;
    }
    // Nothing alive and nothing to emit: the step would change nothing.
    if (sim_.alive() == 0 && !(playing_ && emissionRate > 0 && dt > 0)) {
        lo_ = {FLT_MAX, FLT_MAX};
        hi_ = {-FLT_MAX, -FLT_MAX};
        maxSize_ = 0;
        return;
    }
    if (sim_.capacity() != capacity) sim_.SetCapacity(capacity);
    ParticleSettings settings = Settings();
    // Stepping before emitting leaves new particles at age zero and at their start position until
    // the next step.
    sim_.Step(dt, settings);
    if (playing_ && emissionRate > 0 && dt > 0) {
        // A burst: only the part of this step inside the duration emits.
        float span = dt;
        if (duration > 0) {
            // With duration 1, emitted_ 0.95 and dt 0.1, span is 0.05; emitted_ then passes the
            // duration, so the next step gets a negative span, which ends the burst. A duration of
            // zero or less emits until stopped.
            span = std::min(dt, duration - emitted_);
            emitted_ += dt;
            if (span <= 0) {
                span = 0;
                playing_ = false;
            }
        }
        // Fractions of a particle carry over: a rate of 10 at dt 0.04 adds 0.4 a step, so the
        // third step reaches 1.2, emits one and keeps 0.2.
        pending_ += emissionRate * span;
        int n = static_cast<int>(pending_);
        pending_ -= static_cast<float>(n);
        if (n > 0) sim_.Emit(n, settings, Frame());
    }
    lo_ = {FLT_MAX, FLT_MAX};
    hi_ = {-FLT_MAX, -FLT_MAX};
    maxSize_ = 0;
    for (int i = 0; i < sim_.alive(); ++i) {
        const Particle& p = sim_[i];
        lo_ = {std::min(lo_.x, p.position.x), std::min(lo_.y, p.position.y)};
        hi_ = {std::max(hi_.x, p.position.x), std::max(hi_.y, p.position.y)};
        // Size runs in a straight line from p.size to p.size * endSize, so the larger of the two
        // covers the whole life.
        maxSize_ = std::max({maxSize_, p.size, p.size * settings.endSize});
    }
}

// World particles already hold world x and y, so they use plain axes on the object's z plane;
// local ones go through the object's own position and axes.
bool ParticleSystem::Map(const ViewProjection& view, Affine2& a) const {
    const Transform& t = transform();
    if (simulationSpace == Space::Local)
        return view.FlatToPixels(t.position(), t.TransformVector({1, 0, 0}), t.TransformVector({0, 1, 0}), a);
    return view.FlatToPixels({0, 0, t.position().z}, {1, 0, 0}, {0, 1, 0}, a);
}

bool ParticleSystem::PixelBounds(const ViewProjection& view, PixelRect& out) {
    Affine2 a;
    if (sim_.alive() == 0 || !Map(view, a)) {
        // An empty system still counts as seen where it stands.
        Vec2 px;
        if (!view.WorldToPixel(transform().position(), px)) return false;
        out = {px.x, px.y, 0.5f, 0.5f};
        return true;
    }
    float pad = maxSize_ * 0.5f;
    // All four corners are needed because the map may turn the box, and then any of them can be
    // outermost.
    Vec2 corners[4] = {{lo_.x - pad, lo_.y - pad}, {hi_.x + pad, hi_.y + pad}, {lo_.x - pad, hi_.y + pad}, {hi_.x + pad, lo_.y - pad}};
    float x0 = FLT_MAX, y0 = FLT_MAX, x1 = -FLT_MAX, y1 = -FLT_MAX;
    for (Vec2 c : corners) {
        Vec2 s = a.Apply(c);
        x0 = std::min(x0, s.x), y0 = std::min(y0, s.y), x1 = std::max(x1, s.x), y1 = std::max(y1, s.y);
    }
    out = {x0, y0, x1 - x0, y1 - y0};
    return true;
}

void ParticleSystem::Draw(DrawContext& ctx) {
    Affine2 a;
    if (sim_.alive() == 0 || !Map(ctx.view, a)) return;
    // Small particles are octagons; a big soft one (thick smoke) shows its
    // corners through the fade, so it gets a rounder ring.
    static const std::vector<Vec2>* rings = [] {
        constexpr int kRings[] = {8, 16, 32};
        static std::vector<Vec2> r[3];
        for (int i = 0; i < 3; ++i)
            for (int k = 0; k < kRings[i]; ++k)
                r[i].push_back({std::cos(2 * kPi * k / kRings[i]), std::sin(2 * kPi * k / kRings[i])});
        return r;
    }();
    // Size is a diameter, so half the map's scale turns it into a radius in pixels: size 0.2 at
    // scale 100 gives 10, which picks the 8-point ring.
    float scale = a.Scale() * 0.5f;
    Color tint = activeMaterial().GetColor("_Color");
    BlendMode blend = additive ? BlendMode::Additive : BlendMode::Alpha;
    bool bloom = ctx.bloomOn && additive;
    ParticleSettings settings = Settings();
    ctx.batch.Begin(gameObject().name(), blend);
    for (int i = 0; i < sim_.alive(); ++i) {
        const Particle& p = sim_[i];
        Color c = Multiply(sim_.ColorOf(p, settings), tint);
        float r = sim_.SizeOf(p, settings) * scale;
        if (c.a <= 0.004f || r <= 0.05f) continue;
        Vec2 centre = a.Apply(p.position);
        // Softness 0 gives a flat disc and 1 fades the rim to nothing.
        Color edge{c.r, c.g, c.b, c.a * (1 - softness)};
        const std::vector<Vec2>& ring = rings[r < 12 ? 0 : r < 40 ? 1 : 2];  // r in pixels
        const int segs = static_cast<int>(ring.size());
        for (DrawBatch* b : {&ctx.batch, bloom ? &ctx.bloom : nullptr}) {
            if (!b) continue;
            // Indices count from each batch's own vertices, so base is read per batch.
            int base = b->base();
            b->vertices.push_back(MakeVertex(centre, c));
            for (int k = 0; k < segs; ++k) {
                b->vertices.push_back(MakeVertex(centre + ring[k] * r, edge));
                // The modulo closes the fan: with 8 segments, k 7 joins rim vertex 8 back to rim
                // vertex 1.
                b->indices.insert(b->indices.end(), {base, base + 1 + k, base + 1 + (k + 1) % segs});
            }
        }
    }
}

}  // namespace engine
