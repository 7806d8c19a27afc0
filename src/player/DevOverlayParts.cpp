// What the dev overlay (F3 with --dev) shows of the game: the live enemies,
// each boss's health and attack, pool use, spawner and checkpoint states in
// text, and over the world the spawners (yellow armed, grey released, blue
// for the other mech), the checkpoints (green once reached) and the camera's
// focus zones.
#include <cstdio>
#include <cstring>

#include "common/BulletPooler.h"
#include "common/ReportedBoss.h"
#include "enemies/EnemyHealth.h"
#include "enemies/EnemySpawner.h"
#include "enemies/IsVisible.h"
#include "enemies/WalkerLink.h"
#include "platform/app/DevTools.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Painter.h"
#include "platform/physics/Rigidbody2D.h"
#include "player/CheckPoint.h"
#include "player/VorlanControl.h"

namespace vorlan {

namespace {

using engine::Color;
using engine::Vec2;
using engine::Vec3;

// OtherMech wins over the other two: it says nothing about whether the spawner still holds its
// enemy.
enum class SpawnerState { Armed, Released, OtherMech };

// The mech is tested first, so a spawner meant for the other one is not counted as armed although
// its enemy is still there. After that, the enemy handle decides: once it no longer resolves, the
// spawner counts as released.
SpawnerState StateOf(const EnemySpawner& s) {
    if (!EnemySpawner::AppearsFor(s.myAppearOn, WalkerLink::Size())) return SpawnerState::OtherMech;
    return s.enemy.get() ? SpawnerState::Armed : SpawnerState::Released;
}

// Builds the text lines from the scene's present state on each call and keeps nothing between
// calls. The one buffer serves every formatted line, which is safe to reuse because each text is
// copied into a string before the next is written; snprintf cuts a text at 199 characters.
void Lines(engine::World& w, std::vector<std::string>& out) {
    char buf[200];
    std::vector<EnemyHealth*> healths;
    w.FindObjectsOfType(healths);
    int alive = 0;
    // The bool adds 1 or 0. Both tests are needed to leave out a holder whose health has run out
    // but whose dead flag is not set.
    for (const EnemyHealth* e : healths) alive += !e->dead && e->health > 0;
    std::vector<EnemySpawner*> spawners;
    // The true takes in inactive objects too, so the totals cover the whole level and not just its
    // active part.
    w.FindObjectsOfType(spawners, true);
    int armed = 0, released = 0, other = 0;
    for (const EnemySpawner* s : spawners) {
        switch (StateOf(*s)) {
            case SpawnerState::Armed: ++armed; break;
            case SpawnerState::Released: ++released; break;
            case SpawnerState::OtherMech: ++other; break;
        }
    }
    std::vector<CheckPoint*> checks;
    w.FindObjectsOfType(checks, true);
    int reached = 0;
    for (const CheckPoint* c : checks) reached += c->reached;
    std::snprintf(buf, sizeof buf, "enemies alive %d   checkpoints reached %d/%zu", alive, reached, checks.size());
    out.emplace_back(buf);
    std::snprintf(buf, sizeof buf, "spawners %d armed, %d released, %d for the other mech", armed, released, other);
    out.emplace_back(buf);
    w.ForEachObject([&](engine::Object& o) {
        if (!o.activeInHierarchy()) return;
        // ReportedBoss is found by a cast on each component, so a boss of any class shows up
        // without being listed here. One without an EnemyHealth shows 0/0.
        for (const auto& c : o.components())
            if (const auto* boss = dynamic_cast<const ReportedBoss*>(c.get())) {
                const EnemyHealth* h = o.GetComponent<EnemyHealth>();
                std::snprintf(buf, sizeof buf, "boss %s  %d/%d  %s", c->type().name.c_str(), h ? h->health : 0,
                              h ? h->maxHealth : 0, boss->ReportedState().c_str());
                out.emplace_back(buf);
            }
    });
    if (const BulletPooler* pool = BulletPooler::SharedInstance) {
        // In use (active) of made, per template, in the pool's own order.
        std::string line = "pools";
        for (const auto& item : pool->itemsToPool) {
            int made = 0, used = 0;
            // Handles that no longer resolve are skipped, so made counts only objects that still
            // exist. With 20 of a template, 3 of them active, the entry ends in 3/20.
            for (const auto& ref : pool->pooledObjects)
                if (const engine::Object* o = ref.get(); o && o->templateName() == item.objectToPool.name) {
                    ++made;
                    used += o->activeSelf();
                }
            std::snprintf(buf, sizeof buf, "  %s %d/%d", item.objectToPool.name.c_str(), used, made);
            // Wraps before an entry that would pass 62 characters: a line of 50 takes an entry of
            // 12, but one of 13 starts a new line. The five spaces are as wide as "pools", so the
            // entries line up.
            if (line.size() + std::strlen(buf) > 62) {
                out.push_back(line);
                line = "     ";
            }
            line += buf;
        }
        out.push_back(line);
    }
}

// Draws nothing when the point has no pixel in this view. The dark disc is 2 pixels wider than the
// coloured one and shows as a rim around it; a null label leaves the dot alone.
void Marker(engine::Painter& p, const engine::ViewProjection& view, Vec3 at, Color c, const char* label) {
    Vec2 px;
    if (!view.WorldToPixel(at, px)) return;
    p.FillCircle(px, 6, {0, 0, 0, 0.7f});
    p.FillCircle(px, 4, c);
    if (label) p.Text(label, {px.x + 8, px.y - 6}, 13, c);
}

// Uses StateOf as the text does, so the colours and the counts agree.
void Draw(engine::World& w, engine::Painter& p, const engine::ViewProjection& view) {
    std::vector<EnemySpawner*> spawners;
    w.FindObjectsOfType(spawners, true);
    for (const EnemySpawner* s : spawners) {
        const SpawnerState st = StateOf(*s);
        const Color c = st == SpawnerState::Armed      ? Color{1, 0.85f, 0.2f, 1}
                        : st == SpawnerState::Released ? Color{0.6f, 0.6f, 0.6f, 0.8f}
                                                       : Color{0.4f, 0.6f, 1, 0.8f};
        // Spawners that serve both mechs get no letter.
        const char* who = s->myAppearOn == EnemySpawner::AppearOn::BehemothOnly  ? "B"
                          : s->myAppearOn == EnemySpawner::AppearOn::PhoenixOnly ? "P"
                                                                                 : nullptr;
        Marker(p, view, s->transform().position(), c, who);
    }
    std::vector<CheckPoint*> checks;
    w.FindObjectsOfType(checks, true);
    for (const CheckPoint* c : checks) {
        const Vec3 at = c->transform().position();
        Vec2 a, b;
        const Color col = c->reached ? Color{0.3f, 1, 0.4f, 0.95f} : Color{1, 1, 1, 0.8f};
        // The post runs from 2 below the checkpoint to 3 above it, with the flag at its top. Both
        // ends must project, as the line needs two valid pixels.
        if (view.WorldToPixel({at.x, at.y - 2, at.z}, a) && view.WorldToPixel({at.x, at.y + 3, at.z}, b)) {
            p.Line(a, b, 3, col);
            p.FillRect({b.x, b.y, 16, 10}, col);
            p.Text("checkpoint", {b.x + 20, b.y - 2}, 13, col);
        }
    }
    std::vector<IsVisible*> zones;
    w.FindObjectsOfType(zones, true);
    for (const IsVisible* z : zones) Marker(p, view, z->transform().position(), {1, 0.4f, 1, 0.95f}, "camera holds here");
}

// T in the free camera: the mech stands at the point, still, and falls from
// there, as if it had walked; its own checkpoint and spawn are untouched.
void PutMech(engine::World&, Vec3 at) {
    // No mech may exist, for instance in a menu scene; the call then does nothing.
    VorlanControl* mech = VorlanControl::_instance;
    if (!mech) return;
    mech->transform().SetPosition(at);
    if (engine::Rigidbody2D* body = mech->rb.get()) {
        // The body is moved along with the transform so that the two agree. Its old speed is
        // cleared, and it is woken because a sleeping body would hang at the new place instead of
        // falling.
        body->SetPosition({at.x, at.y});
        body->SetVelocity({0, 0});
        body->WakeUp();
    }
}

// Runs during static initialization, so linking the file in is enough to hook it up. The constant
// exists only to give the lambda a place to run.
[[maybe_unused]] const bool kOnOverlay = [] {
    engine::DevTools::AddInfo(&Lines);
    engine::DevTools::AddDrawing(&Draw);
    engine::DevTools::AddPlace(&PutMech);
    return true;
}();

}  // namespace

}  // namespace vorlan
