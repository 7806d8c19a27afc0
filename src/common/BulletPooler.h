#pragma once
// The scene's pools of short-lived objects, made at start and recycled: an
// object is free while inactive and goes back by being deactivated, so
// callers keep no reference. BulletPooler finds objects by name (bullets,
// muzzle flashes, explosions); ObjectPooler by tag (hit sparks and a few more).
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "common/PooledItem.h"
#include "platform/core/WorldRef.h"

namespace vorlan {

class BulletPooler : public engine::Component {
public:
    static inline engine::WorldRef<BulletPooler> SharedInstance;
    std::vector<BulletPoolItem> itemsToPool;
    std::vector<engine::ObjectRef> pooledObjects;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    // The first free object of that name in creation order, or one more when
    // its item may expand; null when neither (the caller skips its shot).
    engine::Object* GetPooledObject(std::string_view tag);
    // SharedInstance->GetPooledObject, null without a pooler.
    static engine::Object* Take(std::string_view tag) {
        return SharedInstance ? SharedInstance->GetPooledObject(tag) : nullptr;
    }

private:
    engine::Object* Make(const PoolItem& item);
};

}  // namespace vorlan
