/*
 * Builds a stock of inactive objects from templates and hands them out by tag. Start fills the
 * list; GetPooledObject returns an object that is still inactive, so the caller must place and
 * activate it before asking again, or may get the same one twice. Deactivating an object is what
 * returns it to the pool.
 */
#include "common/ObjectPooler.h"

#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"

namespace vorlan {

namespace {
const auto reg = engine::RegisterType<ObjectPooler>("ObjectPooler").Field("itemsToPool", &ObjectPooler::itemsToPool);

std::string_view TemplateTag(const PoolItem& item) {
    const auto& tag = item.objectToPool.tmpl->root.tag;
    return tag ? std::string_view(*tag) : std::string_view("Untagged");
}
}  // namespace

void ObjectPooler::Awake() { SharedInstance = this; }

void ObjectPooler::OnDestroy() {
    // A pooler that woke later may hold the pointer by now, and it must keep it.
    if (SharedInstance == this) SharedInstance = nullptr;
}

engine::Object* ObjectPooler::Make(const PoolItem& item, bool parented) {
    // Objects keep the names they are made with.
    engine::Object* o = world().Instantiate(*item.objectToPool.tmpl, parented ? &transform() : nullptr);
    o->SetActive(false);
    pooledObjects.emplace_back(o);
    return o;
}

void ObjectPooler::Start() {
    pooledObjects.clear();
    size_t total = 0;
    // Negative amounts count as zero: 20 and -5 reserve 20 + 16 = 36 slots.
    for (const auto& item : itemsToPool) total += item.amountToPool > 0 ? item.amountToPool : 0;
    pooledObjects.reserve(total + 16);
    for (const auto& item : itemsToPool)
        if (item.objectToPool)  // empty items are skipped
            for (int i = 0; i < item.amountToPool; ++i) Make(item, true);
}

engine::Object* ObjectPooler::GetPooledObject(std::string_view tag) {
    for (const auto& ref : pooledObjects)
        if (engine::Object* o = ref.get())
            if (!o->activeInHierarchy() && o->tag() == tag) return o;
    // Nothing idle was found, so the first matching entry that may grow makes one more, without a
    // parent; it joins the list for later reuse.
    for (const auto& item : itemsToPool)
        if (item.objectToPool && TemplateTag(item) == tag && item.shouldExpand) return Make(item, false);
    return nullptr;
}

}  // namespace vorlan
