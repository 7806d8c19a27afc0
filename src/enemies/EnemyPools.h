#pragma once
// The scene's pools as the enemies reach them: a free pooled object of that
// name (the bullet pool) or tag (the object pool), or null (the caller skips
// its effect).
#include <string_view>

#include "common/BulletPooler.h"
#include "common/ObjectPooler.h"

namespace vorlan {

struct EnemyPools {
    // Tests put a counting stand-in here; the game uses the scene's pools.
    static inline engine::Object* (*take)(std::string_view name) = nullptr;
    static inline engine::Object* (*takeTagged)(std::string_view tag) = nullptr;
    static engine::Object* Take(std::string_view name) {
        return take ? take(name) : BulletPooler::Take(name);
    }
    static engine::Object* TakeTagged(std::string_view tag) {
        return takeTagged ? takeTagged(tag) : ObjectPooler::Take(tag);
    }
};

}  // namespace vorlan
