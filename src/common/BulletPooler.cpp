/*
 * Stocks instances of each item's template at start and hands them out by name. Awake publishes
 * the pooler that Take uses, Start fills the stock through Make, and GetPooledObject calls Make
 * again when an item may expand. Nothing is marked as taken, so a caller must activate what it
 * gets before asking again.
 */
#include "common/BulletPooler.h"

#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"

namespace vorlan {

namespace {
const auto reg = engine::RegisterType<BulletPooler>("BulletPooler").Field("itemsToPool", &BulletPooler::itemsToPool);
}

void BulletPooler::Awake() { SharedInstance = this; }

void BulletPooler::OnDestroy() {
    // Another pooler's Awake may have replaced this one, and its entry must survive.
    if (SharedInstance == this) SharedInstance = nullptr;
}

engine::Object* BulletPooler::Make(const PoolItem& item) {
    engine::Object* o = world().Instantiate(*item.objectToPool.tmpl, &transform());
    // GetPooledObject compares against this template name.
    o->SetName(item.objectToPool.tmpl->name);
    o->SetActive(false);
    pooledObjects.emplace_back(o);
    return o;
}

void BulletPooler::Start() {
    pooledObjects.clear();
    size_t total = 0;
    // A negative amount would wrap around in size_t.
    for (const auto& item : itemsToPool) total += item.amountToPool > 0 ? item.amountToPool : 0;
    pooledObjects.reserve(total + 16);
    for (const auto& item : itemsToPool)
        if (item.objectToPool)
            for (int i = 0; i < item.amountToPool; ++i) Make(item);
}

engine::Object* BulletPooler::GetPooledObject(std::string_view tag) {
    for (const auto& ref : pooledObjects)
        if (engine::Object* o = ref.get())
            if (!o->activeInHierarchy() && o->name() == tag) return o;
    for (const auto& item : itemsToPool)
        if (item.objectToPool && item.objectToPool.tmpl->name == tag && item.shouldExpand) return Make(item);
    return nullptr;
}

}  // namespace vorlan
