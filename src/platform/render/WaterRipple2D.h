#pragma once
// The moving line on top of a 2D water body: one spring per column of the
// surface mesh, pulled back to rest, coupled to its neighbours so a splash
// runs out to both sides, and damped so it settles. Bodies that enter the
// water push the springs through the "Splash" message (the water simulation
// sends it). The mesh on the same object draws what these springs hold;
// ambient waves are a look the mesh adds from its material ("shader
// parameters") while they are switched on.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {

class WaterMesh2D;

class WaterRipple2D : public Component {
public:
    float stiffness = 30;          // pull back to rest, 1/s²
    float damping = 2.5f;          // 1/s
    float spread = 50;             // neighbour coupling, units²/s² (waves run at about its root)
    float splashScale = 0.5f;      // share of an entering body's vertical speed given to the surface
    float maxSplashSpeed = 6;      // units/s a single splash may give a spring
    float maxDisplacement = 1.0f;  // a spring never leaves rest by more
    float rippleScale = 1;         // how much of the springs the surface shows ("_RippleScale")
    bool ambientWaves = true;
    float waveAmplitude = 0.05f;   // "_WaveAmplitude", units
    float waveLength = 3;          // "_WaveLength", units
    float waveSpeed = 1.2f;        // "_WaveSpeed", crests per second

    // Writes the ripple's look into the mesh's material and fits the springs
    // to the mesh's columns.
    void RefreshShaderParameters();
    void SetAmbientWaves(bool on);
    // Writes the ambient waves' values (amplitude 0 while they are off).
    void SetAmbientWaveShaderParameters();
    // A body crossing the surface: (world x, vertical speed, half width).
    void Splash(Vec3 atSpeedHalfWidth);

    // One spring per column, spaced `spacing` units from the local x `left`.
    void Resize(int columns, float left, float spacing);
    int columnCount() const { return static_cast<int>(height_.size()); }
    float Displacement(int column) const;
    float Speed(int column) const;
    // The largest |displacement| and |speed| over all springs (settled: both near 0).
    float Unrest() const;

    void Awake() override;
    void FixedUpdate() override;

private:
    WaterMesh2D* Mesh() const;
    void StepSprings(float dt);
    std::vector<float> height_, speed_, pull_;
    float left_ = 0, spacing_ = 1;
};

}  // namespace engine
