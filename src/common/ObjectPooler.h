/*
 * Callers go through the static Take, which forwards to the scene instance's GetPooledObject and
 * gives null while SharedInstance is empty, so a caller must be ready for null.
 */
#pragma once
// The pool looked up by tag; see BulletPooler.h.
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "common/PooledItem.h"
#include "platform/core/WorldRef.h"

namespace vorlan {

class ObjectPooler : public engine::Component {
public:
    static inline engine::WorldRef<ObjectPooler> SharedInstance;
    std::vector<ObjectPoolItem> itemsToPool;
    std::vector<engine::ObjectRef> pooledObjects;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    engine::Object* GetPooledObject(std::string_view tag);
    static engine::Object* Take(std::string_view tag) {
        return SharedInstance ? SharedInstance->GetPooledObject(tag) : nullptr;
    }

private:
    // Takes the base PoolItem, so an ObjectPoolItem entry binds directly.
    engine::Object* Make(const PoolItem& item, bool parented);
};

}  // namespace vorlan
