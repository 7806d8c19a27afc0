// Objects that circle, jump about, drift, keep their size or come to the front.
#include <cmath>
#include <set>

#include "SceneryFixture.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "scenery/IDPSin.h"
#include "scenery/RandomiseX.h"
#include "scenery/ScrollScript.h"
#include "scenery/SetIndex.h"
#include "scenery/SetScale.h"

namespace vorlan::scenerytest {
namespace {

using Motion = SceneryFixture;

TEST_F(Motion, CirclesItsStartPointWithRadiusTwo) {
    IDPSin* c = Make<IDPSin>("Moon", [](engine::Object& o, IDPSin&) { o.transform().SetPosition({3, 1, 4}); });
    Step();
    EXPECT_EQ(c->startPos, (Vec3{3, 1, 4}));
    for (float at : {0.5f, 1.5708f, 3.1416f, 5.0f, 6.2832f}) {
        StepTo(at);
        float t = Now();
        ExpectVec(c->transform().position(), {3 + 2 * std::sin(t), 1 + 2 * std::cos(t), 0});
        EXPECT_NEAR((c->transform().position() - Vec3{3, 1, 0}).Length(), 2, 1e-4f);
    }
}

TEST_F(Motion, JumpsToARandomXInItsRangeAtOnceAndEveryTwoSeconds) {
    engine::Random::Seed(7);
    RandomiseX* r = Make<RandomiseX>("Drone", [](engine::Object& o, RandomiseX& x) {
        o.transform().SetPosition({100, 2.5f, 3});
        x.vec = {-4, 6};
    });
    Step();
    Vec3 first = r->transform().position();
    EXPECT_GE(first.x, -4);
    EXPECT_LE(first.x, 6);
    EXPECT_EQ(first.y, 2.5f);
    EXPECT_EQ(first.z, 0);
    std::set<float> seen{first.x};
    Vec3 last = first;
    for (int jump = 1; jump <= 4; ++jump) {
        StepTo(2.0f * jump - 0.1f);
        Vec3 before = r->transform().position();
        EXPECT_EQ(before, last) << "moved before jump " << jump;
        StepTo(2.0f * jump + 0.1f);
        Vec3 after = r->transform().position();
        EXPECT_NE(after.x, before.x) << "jump " << jump;
        EXPECT_GE(after.x, -4);
        EXPECT_LE(after.x, 6);
        EXPECT_EQ(after.y, 2.5f);
        seen.insert(after.x);
        last = after;
    }
    EXPECT_EQ(seen.size(), 5u);
}

TEST_F(Motion, StaysPutBetweenJumps) {
    RandomiseX* r = Make<RandomiseX>("Drone", [](engine::Object&, RandomiseX& x) { x.vec = {-4, 6}; });
    StepTo(0.1f);
    Vec3 p = r->transform().position();
    StepTo(1.9f);
    EXPECT_EQ(r->transform().position(), p);
}

TEST_F(Motion, DriftsAlongItsOwnUpAtOneUnitASecondAndLogsItsAngle) {
    engine::LogCapture log;
    struct Case {
        float turnZ;
        Vec3 perSecond;
    };
    for (Case c : {Case{0, {0, 1, 0}}, Case{90, {-1, 0, 0}}, Case{180, {0, -1, 0}}}) {
        ScrollScript* s = Make<ScrollScript>("Bubble", [&](engine::Object& o, ScrollScript&) {
            o.transform().SetPosition({1, 2, 0});
            o.transform().SetEulerAngles({0, 0, c.turnZ});
        });
        Step();
        Vec3 from = s->transform().position();
        Step(50);
        ExpectVec(s->transform().position() - from, c.perSecond, 1e-3f);
        EXPECT_TRUE(s->isScrolling);
        world.Destroy(&s->gameObject());
    }
    EXPECT_TRUE(log.Contains("Parent rotation: 0"));
}

TEST_F(Motion, KeepsItsSizeWhateverItsParentsScale) {
    struct Case {
        Vec3 parentScale;
        float numero;
        Vec3 want;
    };
    for (Case c : {Case{{4, 2, 1}, 2, {0.5f, 1, 2}}, Case{{1, 1, 1}, 2, {2, 2, 2}}, Case{{0.5f, 8, 2}, 4, {8, 0.5f, 2}}}) {
        engine::Object* parent = world.CreateObject("Panel");
        parent->transform().SetLocalScale(c.parentScale);
        SetScale* s = Make<SetScale>("Badge", [&](engine::Object&, SetScale& k) { k.numero = c.numero; },
                                     &parent->transform());
        Step();
        EXPECT_EQ(s->parent.get(), parent);
        ExpectVec(s->transform().localScale(), c.want);
        ExpectVec(s->transform().lossyScale(), {c.numero, c.numero, c.numero});
        world.Destroy(parent);
        Step();
    }
}

TEST_F(Motion, DefaultSizeIsTwoAndFollowsAParentThatGrows) {
    engine::Object* parent = world.CreateObject("Panel");
    SetScale* s = Make<SetScale>("Badge", {}, &parent->transform());
    EXPECT_EQ(s->numero, 2);
    Step();
    parent->transform().SetLocalScale({4, 2, 1});
    Step();
    ExpectVec(s->transform().localScale(), {0.5f, 1, 2});
}

TEST_F(Motion, ComesToTheFrontOfItsSiblingsAfterItsTimeAndWhenAsked) {
    engine::Object* canvas = world.CreateObject("Canvas");
    SetIndex* s = Make<SetIndex>("Card", [](engine::Object&, SetIndex& k) { k.time = 0.5f; }, &canvas->transform());
    for (const char* n : {"A", "B"}) world.CreateObject(n, &canvas->transform());
    StepTo(0.4f);
    EXPECT_EQ(s->transform().GetSiblingIndex(), 0);
    StepTo(0.6f);
    EXPECT_EQ(s->transform().GetSiblingIndex(), 2);
    world.CreateObject("C", &canvas->transform());
    EXPECT_EQ(s->transform().GetSiblingIndex(), 2);
    s->WWWWWWWWWWWWW();
    EXPECT_EQ(s->transform().GetSiblingIndex(), 3);
    s->transform().SetAsFirstSibling();
    EXPECT_TRUE(s->Call("WWWWWWWWWWWWW"));
    EXPECT_EQ(s->transform().GetSiblingIndex(), 3);
}

}  // namespace
}  // namespace vorlan::scenerytest
