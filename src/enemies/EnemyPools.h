#pragma once
// The scene's bullet pool as the enemies reach it: a free pooled object of
// that name, or null (the caller skips its effect).
#include <string_view>

#include "common/BulletPooler.h"

namespace vorlan {

struct EnemyPools {
    // Tests put a counting stand-in here; the game uses the scene's pool.
    static inline engine::Object* (*take)(std::string_view name) = nullptr;
    static engine::Object* Take(std::string_view name) {
        return take ? take(name) : BulletPooler::Take(name);
    }
};

}  // namespace vorlan
