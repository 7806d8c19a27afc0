/*
 * Simulates the water line as a row of damped springs, each coupled to its neighbours. Splash only
 * adds speed; FixedUpdate then advances all springs in small steps, and WaterMesh2D reads the
 * heights through Displacement. The mesh decides how many springs there are and calls Resize when
 * it rebuilds. The look settings take another path: they are written into the mesh's material,
 * where SurfaceY picks them up.
 */
#include "WaterRipple2D.h"

#include <algorithm>
#include <cmath>

#include "WaterMesh2D.h"
#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "platform/core/Time.h"

namespace engine {

namespace {
const auto reg = RegisterType<WaterRipple2D>("WaterRipple2D")
                     .Field("stiffness", &WaterRipple2D::stiffness)
                     .Field("damping", &WaterRipple2D::damping)
                     .Field("spread", &WaterRipple2D::spread)
                     .Field("splashScale", &WaterRipple2D::splashScale)
                     .Field("maxSplashSpeed", &WaterRipple2D::maxSplashSpeed)
                     .Field("maxDisplacement", &WaterRipple2D::maxDisplacement)
                     .Field("rippleScale", &WaterRipple2D::rippleScale)
                     .Field("ambientWaves", &WaterRipple2D::ambientWaves)
                     .Field("waveAmplitude", &WaterRipple2D::waveAmplitude)
                     .Field("waveLength", &WaterRipple2D::waveLength)
                     .Field("waveSpeed", &WaterRipple2D::waveSpeed)
                     .Op("RefreshShaderParameters", &WaterRipple2D::RefreshShaderParameters)
                     .Op("SetAmbientWaves", &WaterRipple2D::SetAmbientWaves)
                     .Op("SetAmbientWaveShaderParameters", &WaterRipple2D::SetAmbientWaveShaderParameters)
                     .Op("Splash", &WaterRipple2D::Splash);
// Explicit integration of the coupled springs stays stable below this step.
constexpr float kMaxSubStep = 1.0f / 120;
}  // namespace

WaterMesh2D* WaterRipple2D::Mesh() const { return gameObject().GetComponent<WaterMesh2D>(); }

void WaterRipple2D::Awake() {
    // Works in either wake order: if the mesh has no columns yet, its own RebuildMesh resizes
    // these springs later.
    if (WaterMesh2D* m = Mesh()) Resize(m->columnCount(), m->leftEdge(), m->columnSpacing());
}

void WaterRipple2D::Resize(int columns, float left, float spacing) {
    size_t n = static_cast<size_t>(std::max(columns, 0));
    left_ = left;
    // StepSprings divides by the square of this, so it must stay above zero.
    spacing_ = spacing > 0 ? spacing : 1;
    // With an unchanged count the motion carries on at the new position and spacing; a new count
    // starts all springs at rest.
    if (n == height_.size()) return;
    height_.assign(n, 0);
    speed_.assign(n, 0);
    pull_.assign(n, 0);
}

float WaterRipple2D::Displacement(int column) const {
    return column >= 0 && column < columnCount() ? height_[static_cast<size_t>(column)] : 0;
}

float WaterRipple2D::Speed(int column) const {
    return column >= 0 && column < columnCount() ? speed_[static_cast<size_t>(column)] : 0;
}

float WaterRipple2D::Unrest() const {
    float m = 0;
    // Speed counts too, because a swinging spring passes through height 0 at its fastest.
    for (size_t i = 0; i < height_.size(); ++i) m = std::max({m, std::fabs(height_[i]), std::fabs(speed_[i])});
    return m;
}

void WaterRipple2D::RefreshShaderParameters() {
    if (WaterMesh2D* m = Mesh()) {
        Resize(m->columnCount(), m->leftEdge(), m->columnSpacing());
        m->material().SetFloat("_RippleScale", rippleScale);
    }
}

void WaterRipple2D::SetAmbientWaves(bool on) {
    ambientWaves = on;
    // Off means the surface stops swaying now, not at the next refresh.
    if (!on) SetAmbientWaveShaderParameters();
}

void WaterRipple2D::SetAmbientWaveShaderParameters() {
    WaterMesh2D* m = Mesh();
    if (!m) return;
    Material& mat = m->material();
    // Amplitude 0 makes SurfaceY skip the wave term altogether.
    mat.SetFloat("_WaveAmplitude", ambientWaves ? waveAmplitude : 0);
    mat.SetFloat("_WaveLength", waveLength);
    mat.SetFloat("_WaveSpeed", waveSpeed);
}

void WaterRipple2D::Splash(Vec3 s) {
    // One non-finite speed would spread from spring to spring through the coupling.
    if (height_.empty() || !math::IsFinite(s)) return;
    // Uses the object's own height, as only the position along the strip matters here.
    float localX = transform().InverseTransformPoint({s.x, transform().position().y, 0}).x;
    float kick = std::clamp(s.y * splashScale, -maxSplashSpeed, maxSplashSpeed);
    // Widens a very narrow body so that it does not slip between two columns, and keeps the d /
    // half below from dividing by zero.
    float half = std::max(s.z, spacing_ * 0.5f);
    for (size_t i = 0; i < height_.size(); ++i) {
        float d = std::fabs(left_ + spacing_ * static_cast<float>(i) - localX);
        if (d > half) continue;
        // Deepest under the middle of the body, fading to its edges.
        speed_[i] += kick * (0.5f + 0.5f * std::cos(d / half * 3.14159265f));
    }
}

void WaterRipple2D::FixedUpdate() {
    float dt = Time::deltaTime();
    if (dt <= 0 || height_.empty()) return;
    // Rounding up keeps each step within the limit: a dt of 0.02 becomes 3 steps of about 0.0067.
    int steps = static_cast<int>(std::ceil(dt / kMaxSubStep));
    for (int k = 0; k < steps; ++k) StepSprings(dt / static_cast<float>(steps));
}

void WaterRipple2D::StepSprings(float dt) {
    size_t n = height_.size();
    // Dividing by the squared spacing keeps wave speed about the same at any resolution. Spread 50
    // at spacing 0.25 gives 800; half the spacing makes it four times that.
    float c = spread / (spacing_ * spacing_);
    for (size_t i = 0; i < n; ++i) {
        // The ends of the line are walls: they mirror their neighbour.
        float l = height_[i > 0 ? i - 1 : (n > 1 ? 1 : 0)];
        // A lone spring takes itself as both neighbours, so its coupling term cancels to zero.
        float r = height_[i + 1 < n ? i + 1 : (n > 1 ? n - 2 : 0)];
        pull_[i] = -stiffness * height_[i] - damping * speed_[i] + c * (l + r - 2 * height_[i]);
    }
    // A second loop, so that each pull was worked out from heights of the same moment; moving
    // springs in the first would favour one direction.
    for (size_t i = 0; i < n; ++i) {
        speed_[i] += pull_[i] * dt;
        // Uses the speed just updated, which holds oscillations steadier than the old one would.
        // The clamp limits the height only and leaves the speed as it is.
        height_[i] = std::clamp(height_[i] + speed_[i] * dt, -maxDisplacement, maxDisplacement);
    }
}

}  // namespace engine
