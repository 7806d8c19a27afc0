/*
 * Gives the physics tests a fixture that owns a world, and a component that records the calls it
 * receives. The builders return the component a test is likely to need, and its object is reached
 * from there. Recorded lines go to one list shared by the journals, and two free functions cut
 * that list down to short sequences that can be compared.
 */
#pragma once
// A world with physics settings from text, fixed 0.02 s frames, and helpers
// that build bodies and colliders in code.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsWorld2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace physicstest {

using namespace engine;

// A member without the outer braces, made to be pasted into a larger settings object. The builders
// and masks in the tests use these numbers directly.
inline const char* kLayers = R"("layers": {"0": "Default", "8": "Player", "9": "Floor", "10": "Enemy", "4": "Water"})";

class PhysicsWorldTest : public ::testing::Test {
protected:
    // Gtest builds a new fixture for each test, so objects do not carry over from one test to
    // another.
    World world;

    // Call before the first physics component exists.
    void Settings(const std::string& physicsSection) {
        std::string text = std::string("{") + kLayers + ", \"physics\": " + physicsSection + "}";
        std::string err;
        // A failed ASSERT leaves only this helper, so the calling test goes on.
        ASSERT_TRUE(world.settings().LoadText(text, "test.json", err)) << err;
        // The subsystem is told to read the settings again, as fetching it does not show whether
        // it had read them earlier.
        world.GetSubsystem<PhysicsWorld2D>().ReloadSettings();
    }
    void SetUp() override { world.MakeCurrent(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Frame(0.02f);
    }
    Object* Make(const std::string& name, Vec2 pos, int layer = 0, Transform* parent = nullptr) {
        Object* o = world.CreateObject(name, parent);
        o->SetLayer(layer);
        o->transform().SetPosition({pos.x, pos.y, 0});
        return o;
    }
    // A static floor box whose top is at y = top.
    BoxCollider2D* Ground(float top = 0, int layer = 9, float width = 40) {
        // The centre lies half the height of 1 below the wanted top: top 0 gives -0.5.
        Object* o = Make("Ground", {0, top - 0.5f}, layer);
        auto* b = o->AddComponent<BoxCollider2D>();
        b->size = {width, 1};
        return b;
    }
    // Returns the body; the circle is reached through the object.
    Rigidbody2D* Ball(const std::string& name, Vec2 pos, int layer = 8, float radius = 0.5f) {
        Object* o = Make(name, pos, layer);
        auto* rb = o->AddComponent<Rigidbody2D>();
        o->AddComponent<CircleCollider2D>()->radius = radius;
        return rb;
    }
};

// Writes contact and trigger calls as "<object>.<Call>:<other object>".
class ContactJournal : public Component {
public:
    // One list for all journals, so lines from different objects stand in the order of the calls.
    // It lasts until the program ends and has to be cleared between tests.
    static std::vector<std::string>& Lines() {
        static std::vector<std::string> lines;
        return lines;
    }
    // Copies before clearing, as Lines returns a reference to the list itself.
    static std::vector<std::string> Take() {
        auto l = Lines();
        Lines().clear();
        return l;
    }
    // Enter writes both and Stay only last, so first keeps the values of the impact. Exit writes
    // neither.
    Collision2D last, first;
    void Note(const char* what, Collider2D& other) {
        Lines().push_back(gameObject().name() + "." + what + ":" + other.gameObject().name());
    }
    void OnCollisionEnter2D(const Collision2D& c) override {
        first = last = c;
        Note("Enter", *c.collider);
    }
    void OnCollisionStay2D(const Collision2D& c) override { last = c; Note("Stay", *c.collider); }
    void OnCollisionExit2D(const Collision2D& c) override { Note("Exit", *c.collider); }
    void OnTriggerEnter2D(Collider2D& c) override { Note("TEnter", c); }
    void OnTriggerStay2D(Collider2D& c) override { Note("TStay", c); }
    void OnTriggerExit2D(Collider2D& c) override { Note("TExit", c); }
};

// Drops repeated neighbours so sequences read as phases: Enter, Stay, Exit.
inline std::vector<std::string> Phases(const std::vector<std::string>& lines) {
    std::vector<std::string> out;
    // Only neighbours are folded: Enter, Stay, Stay, Exit becomes Enter, Stay, Exit, while a
    // second Enter after an Exit is kept.
    for (auto& l : lines)
        if (out.empty() || out.back() != l) out.push_back(l);
    return out;
}

}  // namespace physicstest

namespace physicstest {
// The lines of one receiver, repeated neighbours folded.
inline std::vector<std::string> PhasesOf(const std::vector<std::string>& lines, const std::string& who) {
    std::vector<std::string> mine;
    // Picks the receiver's lines before folding, since lines of two objects alternate and repeats
    // would not be neighbours. The dot in the prefix keeps "Ball" from matching
    // "Ball2.Enter:Ground".
    for (auto& l : lines)
        if (l.rfind(who + ".", 0) == 0) mine.push_back(l);
    return Phases(mine);
}
}  // namespace physicstest
