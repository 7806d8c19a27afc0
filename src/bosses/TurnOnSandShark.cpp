/*
 * Starts a boss encounter when something tagged Player enters the trigger, and puts it back when
 * UnTrigger is called. Entry switches on everything below this object, destroys the listed objects
 * and schedules Create, which brings in the shark after a delay. The used flag allows one start
 * until UnTrigger clears it. A separate small component scrolls a texture.
 */
#include "bosses/TurnOnSandShark.h"

#include "enemies/EnemyHealth.h"
#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Renderer.h"
#include "presentation/MusicManager.h"

namespace vorlan {

namespace {
const auto reg = engine::RegisterType<TurnOnSandShark>("TurnOnSandShark")
                     .Field("sandShark", &TurnOnSandShark::sandShark)
                     .Field("secondTime", &TurnOnSandShark::secondTime)
                     .Field("bossMusic", &TurnOnSandShark::bossMusic)
                     .Field("timeOffset", &TurnOnSandShark::timeOffset)
                     .Field("destroyMe", &TurnOnSandShark::destroyMe)
                     .Field("warningCanvas", &TurnOnSandShark::warningCanvas)
                     .Op("UnTrigger", &TurnOnSandShark::UnTrigger)
                     .Op("Create", &TurnOnSandShark::Create);

const auto regOffset =
    engine::RegisterType<QuicksandOffset>("QuicksandOffset").Field("scrollSpeed", &QuicksandOffset::scrollSpeed);

// A parent is added before its children, so index 0 is the trigger's own object. The loops that
// switch kids on and off start at 1 to leave it alone.
void Collect(engine::Transform& t, std::vector<engine::ObjectRef>& out) {
    out.emplace_back(&t.gameObject());
    for (engine::Transform* c : t.children()) Collect(*c, out);
}
}  // namespace

void TurnOnSandShark::Awake() {
    kids.clear();
    Collect(transform(), kids);
}

void TurnOnSandShark::OnTriggerEnter2D(engine::Collider2D& other) {
    if (used || !other.gameObject().CompareTag("Player")) return;
    // Set before anything else happens, so a second Player collider entering cannot start the
    // encounter twice.
    used = true;
    if (MusicManager* music = MusicManager::_instance; secondTime && music) music->LoadNewMusic(bossMusic, true);
    for (size_t i = 1; i < kids.size(); ++i)
        if (engine::Object* o = kids[i].get()) o->SetActive(true);
    for (const engine::ObjectRef& r : destroyMe)
        if (engine::Object* o = r.get()) engine::Destroy(o);
    if (warningCanvas) {
        engine::Object* canvas = world().Find("Canvas");
        // The warning becomes a sibling of the canvas, not its child; without a canvas it gets no
        // parent.
        engine::Transform* parent = canvas ? canvas->transform().parent() : nullptr;
        if (engine::Object* w = world().Instantiate(*warningCanvas.tmpl)) w->transform().SetParent(parent, false);
    }
    Invoke("Create", timeOffset + kSharkDelay);
}

void TurnOnSandShark::Create() {
    if (engine::Object* s = sandShark.get()) s->SetActive(true);
}

void TurnOnSandShark::UnTrigger() {
    engine::Object* s = sandShark.get();
    const EnemyHealth* h = s ? s->GetComponentInChildren<EnemyHealth>(true) : nullptr;
    // A shark that never came (its health not yet set) is as alive as one that is hurt.
    const bool alive = h && (h->health > 0 || !h->dead);
    // The trigger is armed again only for a living shark outside LavaLevel. With health 0 and dead
    // set, or with no health component found, used stays true and the encounter cannot restart.
    if (world().activeSceneName() != "LavaLevel" && alive) used = false;
    // A fight left before its shark came must not bring it in later.
    CancelInvoke("Create");
    if (s) s->SetActive(false);
    for (size_t i = 1; i < kids.size(); ++i)
        if (engine::Object* o = kids[i].get()) o->SetActive(false);
}

void QuicksandOffset::Update() {
    // The offset comes from total time, not from added steps: at speed 0.5 it is 5 after 10
    // seconds. Changing scrollSpeed while running therefore makes the texture jump.
    if (auto* r = GetComponent<engine::Renderer>())
        r->material().SetTextureOffset("_MainTex", {engine::Time::time() * scrollSpeed, 0});
}

}  // namespace vorlan
