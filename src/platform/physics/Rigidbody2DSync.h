#pragma once
// Moves a Rigidbody2D's data into its Box2D body before a step and the
// body's pose back into the transform after it.
namespace engine {

struct PhysicsWorld2DState;
class Rigidbody2D;

class Rigidbody2DSync {
public:
    static void Create(PhysicsWorld2DState& w, Rigidbody2D& rb);
    static void Destroy(PhysicsWorld2DState& w, Rigidbody2D& rb);
    // Fields, code moves and mass (also before queries).
    static void SyncData(Rigidbody2D& rb);
    static void PreStep(Rigidbody2D& rb, float dt);
    static void PostStep(Rigidbody2D& rb);
    // The body's pose into the transform (turning about the plane's normal only).
    static void WritePose(Rigidbody2D& rb);

private:
    friend class Rigidbody2D;  // an impulse puts pending fields in force first
    static void ApplyFields(Rigidbody2D& rb);
    static void ApplyMass(Rigidbody2D& rb);
    static void RepairFields(Rigidbody2D& rb);
};

}  // namespace engine
