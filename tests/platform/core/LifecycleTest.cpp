/*
 * Pins down when components awake, start, update, stop and die, and what references, messages and
 * clones do around that. Recorder components write each call they get into one shared journal, and
 * the tests compare that journal with the exact order expected. Destruction is put off to the end
 * of a frame, so most tests act, step the world and only then look. The journal outlives a test,
 * so it is emptied before each one.
 */
#include <gtest/gtest.h>

#include "TestComponents.h"

namespace enginetest {
namespace {

// Registered before any test runs. The operation names are what SendMessage looks up, so they must
// match the strings used below.
const auto reg = RegisterType<Recorder>("Recorder")
                     .Field("label", &Recorder::label)
                     .Op("Ping", &Recorder::Ping)
                     .Op("Say", &Recorder::Say);

class Lifecycle : public ::testing::Test, public WorldFixture {
protected:
    void SetUp() override { Journal().clear(); }
    // The label is set only after AddComponent. On an active object Awake and OnEnable have run by
    // then and are journaled under the default "r"; under an inactive parent they come later and
    // carry the label.
    Recorder* Make(const std::string& label, Transform* parent = nullptr) {
        Object* o = world.CreateObject(label, parent);
        auto* r = o->AddComponent<Recorder>();
        r->label = label;
        return r;
    }
    // Hands over the events since the last call and empties the journal. Many tests call it just
    // to throw away the noise of their setup.
    std::vector<std::string> Take() {
        auto j = Journal();
        Journal().clear();
        return j;
    }
};

using V = std::vector<std::string>;

TEST_F(Lifecycle, CreatedComponentAwakesAtOnceAndStartsBeforeFirstUpdate) {
    // Awake runs under the default label, inside AddComponent.
    Object* o = world.CreateObject("a");
    auto* r = o->AddComponent<Recorder>();
    r->label = "a";
    EXPECT_EQ(Take(), (V{"r.Awake", "r.OnEnable"}));
    Step();
    EXPECT_EQ(Take(), (V{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
    Step();
    EXPECT_EQ(Take(), (V{"a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

// Components get the per-frame calls their type has, its own or inherited, in
// creation order; the calls it lacks are never made.
struct LateOnly : Component {
    void LateUpdate() override { Journal().push_back("late"); }
};
// Adds nothing of its own, so each call it gets shows that overrides are found through the base
// class.
struct Inherited : Recorder {};

TEST_F(Lifecycle, EachTypeGetsTheFrameCallsItHasItsOwnOrInherited) {
    world.CreateObject("l")->AddComponent<LateOnly>();
    world.CreateObject("i")->AddComponent<Inherited>()->label = "i";
    Take();
    Step();
    // The late-only component was made first, so "late" comes before "i.LateUpdate", yet after
    // "i.Update": a phase runs through all components before the next begins.
    EXPECT_EQ(Take(), (V{"i.Start", "i.FixedUpdate", "i.Update", "late", "i.LateUpdate"}));
}

struct ActivationCase {
    const char* name;
    // Gets the fixture as an argument, so a case can reach the world and step it.
    std::function<void(Lifecycle&, Recorder*)> act;
    V expected;
};

TEST_F(Lifecycle, ActivationTable) {
    std::vector<ActivationCase> cases = {
        {"deactivate", [](Lifecycle&, Recorder* r) { r->gameObject().SetActive(false); }, {"x.OnDisable"}},
        {"disable component", [](Lifecycle&, Recorder* r) { r->SetEnabled(false); }, {"x.OnDisable"}},
        {"deactivate twice", [](Lifecycle&, Recorder* r) {
             r->gameObject().SetActive(false);
             r->gameObject().SetActive(false);
         }, {"x.OnDisable"}},
        {"reactivate", [](Lifecycle&, Recorder* r) {
             r->gameObject().SetActive(false);
             r->gameObject().SetActive(true);
         }, {"x.OnDisable", "x.OnEnable"}},
        {"activate active object", [](Lifecycle&, Recorder* r) { r->gameObject().SetActive(true); }, {}},
        {"destroy", [](Lifecycle& f, Recorder* r) {
             f.world.Destroy(&r->gameObject());
             f.Step();
         }, {"x.FixedUpdate", "x.Update", "x.LateUpdate", "x.OnDisable", "x.OnDestroy"}},
        {"destroy component", [](Lifecycle& f, Recorder* r) {
             f.world.Destroy(r);
             f.Step();
         }, {"x.FixedUpdate", "x.Update", "x.LateUpdate", "x.OnDisable", "x.OnDestroy"}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        Recorder* r = Make("x");
        // Some cases destroy the component, after which the raw pointer may not be touched; this
        // reference tells whether it still lives.
        Ref<Recorder> ref(r);
        // Gets Start and a first frame out of the way, so the expected lists hold only what the
        // action causes. The destroy cases still show a full round of updates, as the object lives
        // until that frame's end.
        Step();
        Take();
        c.act(*this, r);
        EXPECT_EQ(Take(), c.expected);
        // Clears away the survivor, so that it does not write into the next case's journal.
        if (Recorder* live = ref.get()) world.Destroy(&live->gameObject());
        Step();
        Take();
    }
}

TEST_F(Lifecycle, ObjectCreatedInactiveAwakesOnFirstActivationOnly) {
    Object* parent = world.CreateObject("p");
    parent->SetActive(false);
    Recorder* r = Make("c", &parent->transform());
    Take();
    Step();
    EXPECT_TRUE(Take().empty());
    parent->SetActive(true);
    // The label was set while the object slept, so even Awake is journaled as "c" here.
    EXPECT_EQ(Take(), (V{"c.Awake", "c.OnEnable"}));
    Step();
    EXPECT_EQ(Take().front(), "c.Start");
    (void)r;
}

TEST_F(Lifecycle, DisabledComponentAwakesButDoesNotStartOrUpdate) {
    Object* o = world.CreateObject("d");
    // Made inactive first, so that the label and the disabled state are in place before Awake
    // runs.
    o->SetActive(false);
    auto* r = o->AddComponent<Recorder>();
    r->label = "d";
    r->SetEnabled(false);
    o->SetActive(true);
    // Awake follows the object being active, while OnEnable also needs the component enabled, so
    // only the first is seen.
    EXPECT_EQ(Take(), (V{"d.Awake"}));
    Step();
    EXPECT_TRUE(Take().empty());
    r->SetEnabled(true);
    EXPECT_EQ(Take(), (V{"d.OnEnable"}));
    Step();
    // Start was held back, not lost: it comes in the first frame in which the component is
    // enabled.
    EXPECT_EQ(Take(), (V{"d.Start", "d.FixedUpdate", "d.Update", "d.LateUpdate"}));
}

class Spawner : public Component {
public:
    int spawned = 0;
    void Update() override {
        // Counts each update but spawns only on the first, so later frames add no more objects.
        if (spawned++ == 0) {
            Object* o = world().CreateObject("late");
            o->AddComponent<Recorder>()->label = "late";
        }
    }
};

TEST_F(Lifecycle, ObjectCreatedDuringUpdateStartsNextFrame) {
    world.CreateObject("s")->AddComponent<Spawner>();
    Step();
    // The newcomer awakes inside the running frame but gets no Start and not even that frame's
    // LateUpdate.
    EXPECT_EQ(Take(), (V{"r.Awake", "r.OnEnable"}));
    Step();
    EXPECT_EQ(Take(), (V{"late.Start", "late.FixedUpdate", "late.Update", "late.LateUpdate"}));
}

class Killer : public Component {
public:
    // A checked reference, not a pointer: once the victim is destroyed it reads as none, and later
    // updates do nothing.
    ObjectRef victim;
    void Update() override {
        if (Object* v = victim.get()) {
            v->SetActive(false);
            world().Destroy(v);
        }
    }
};

// Registering the field lets a clone copy it and point it at the copied object, which the clone
// test relies on.
const auto killerReg = RegisterType<Killer>("Killer").Field("victim", &Killer::victim);

TEST_F(Lifecycle, DestroyAndDeactivateDuringUpdateAreSafe) {
    world.CreateObject("k")->AddComponent<Killer>();
    Recorder* r = Make("v");
    world.FindObjectOfType<Killer>()->victim = &r->gameObject();
    Step();
    auto j = Take();
    // The victim was created after the killer, so it is deactivated before its update.
    EXPECT_EQ(std::count(j.begin(), j.end(), "v.Update"), 0);
    // Destroying from within Update still takes effect in the same frame, as its last event.
    EXPECT_EQ(j.back(), "v.OnDestroy");
    EXPECT_EQ(world.Find("v"), nullptr);
}

TEST_F(Lifecycle, DestroyWithDelayWaitsGameTime) {
    Recorder* r = Make("t");
    world.Destroy(&r->gameObject(), 0.1f);
    ObjectRef ref(&r->gameObject());
    Step(4);  // 0.08 s
    EXPECT_TRUE(ref);
    // Six steps of 0.02 s make 0.12 s, past the 0.1 s delay. Stepping beyond the limit keeps the
    // test from resting on rounding at exactly 0.1.
    Step(2);
    EXPECT_FALSE(ref);
}

TEST_F(Lifecycle, ChildrenAreDestroyedWithTheirParent) {
    Recorder* p = Make("p");
    Recorder* c = Make("c", &p->transform());
    Ref<Recorder> cref(c);
    world.Destroy(&p->gameObject());
    Step();
    EXPECT_FALSE(cref);
    // Only the parent was destroyed by name, so a count of 0 means the child went with it.
    EXPECT_EQ(world.objectCount(), 0u);
}

TEST_F(Lifecycle, ReferencesReadAsNoneAfterDestroyAndSlotReuse) {
    Recorder* r = Make("a");
    ObjectRef oref(&r->gameObject());
    Ref<Recorder> cref(r);
    world.Destroy(&r->gameObject());
    Step();
    EXPECT_FALSE(oref);
    EXPECT_FALSE(cref);
    EXPECT_EQ(cref.get(), nullptr);
    // The freed slot is reused by a new object; old references still read none.
    Recorder* b = Make("b");
    EXPECT_FALSE(oref);
    EXPECT_FALSE(cref);
    // A fresh reference to the new object works while the old ones stay empty, so a reference must
    // know more than the slot it points at.
    EXPECT_TRUE(Ref<Recorder>(b));
}

TEST_F(Lifecycle, MessagesReachEveryComponentWithTheOperation) {
    Recorder* p = Make("p");
    Recorder* c = Make("c", &p->transform());
    c->gameObject().AddComponent<Spawner>();  // has no "Ping": no receiver required
    Take();
    c->gameObject().SendMessage("Ping");
    EXPECT_EQ(Take(), (V{"c.Ping"}));
    c->gameObject().SendMessageUpwards("Say", Value("hi"));
    // The message goes to the object itself first and then up to its parent, with the same
    // argument.
    EXPECT_EQ(Take(), (V{"c.Say:hi", "p.Say:hi"}));
    c->gameObject().SendMessage("NoSuchThing");
    EXPECT_TRUE(Take().empty());
    // A sender can ask first and skip building an argument nobody reads.
    EXPECT_TRUE(c->gameObject().HasReceiver("Ping"));
    EXPECT_FALSE(c->gameObject().HasReceiver("NoSuchThing"));
}

TEST_F(Lifecycle, CloneCopiesFieldsAndRemapsInnerReferences) {
    Object* root = world.CreateObject("root");
    Object* child = world.CreateObject("child", &root->transform());
    auto* k = root->AddComponent<Killer>();
    k->victim = child;  // points inside the tree
    // Switched off so the clone can be checked for the enabled state as well as the fields.
    k->SetEnabled(false);
    Object* copy = world.Instantiate(*root, {5, 0, 0}, Quat::Identity());
    auto* kc = copy->GetComponent<Killer>();
    ASSERT_NE(kc, nullptr);
    EXPECT_FALSE(kc->enabled());
    EXPECT_EQ(copy->name(), "root(Clone)");
    ASSERT_EQ(copy->transform().childCount(), 1);
    // The original's victim is its own child; the copy's must be the copied child, or the clone
    // would act on the original's tree.
    EXPECT_EQ(kc->victim.get(), &copy->transform().GetChild(0)->gameObject());
    EXPECT_EQ(copy->transform().position(), (Vec3{5, 0, 0}));
}

}  // namespace
}  // namespace enginetest
