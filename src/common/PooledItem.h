#pragma once
// One entry of a pool: which template, how many made at start, and whether
// more may be made on demand. Data: {"objectToPool": "BulletPistol",
// "amountToPool": 20, "shouldExpand": true}.
#include <string>

#include "platform/core/FieldTraits.h"

namespace vorlan {

struct PoolItem {
    engine::TemplateRef objectToPool;
    int amountToPool = 0;
    bool shouldExpand = false;
};
struct BulletPoolItem : PoolItem {};
struct ObjectPoolItem : PoolItem {};

bool ReadPoolItem(const engine::Json& j, PoolItem& out, engine::FieldContext& ctx, std::string& err);

}  // namespace vorlan

template <>
struct engine::FieldTraits<vorlan::BulletPoolItem> {
    static constexpr bool kHasRefs = false;
    static const char* Name() { return "BulletPoolItem"; }
    static bool Read(const Json& j, vorlan::BulletPoolItem& out, FieldContext& ctx, std::string& err) {
        return vorlan::ReadPoolItem(j, out, ctx, err);
    }
};
template <>
struct engine::FieldTraits<vorlan::ObjectPoolItem> {
    static constexpr bool kHasRefs = false;
    static const char* Name() { return "ObjectPoolItem"; }
    static bool Read(const Json& j, vorlan::ObjectPoolItem& out, FieldContext& ctx, std::string& err) {
        return vorlan::ReadPoolItem(j, out, ctx, err);
    }
};
