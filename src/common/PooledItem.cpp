/*
 * Reads one pool entry from JSON, sending each key to the reader for that member's type. The trait
 * readers of both entry types end here, which works because neither adds members to PoolItem.
 */
#include "common/PooledItem.h"

#include <nlohmann/json.hpp>

namespace vorlan {

bool ReadPoolItem(const engine::Json& j, PoolItem& out, engine::FieldContext& ctx, std::string& err) {
    if (!j.is_object()) {
        err = "expected an object";
        return false;
    }
    PoolItem v = out;  // a failure leaves the item as it was
    for (const auto& [key, item] : j.items()) {
        bool ok = true;
        if (key == "objectToPool") ok = engine::FieldTraits<engine::TemplateRef>::Read(item, v.objectToPool, ctx, err);
        else if (key == "amountToPool") ok = engine::FieldTraits<int>::Read(item, v.amountToPool, ctx, err);
        else if (key == "shouldExpand") ok = engine::FieldTraits<bool>::Read(item, v.shouldExpand, ctx, err);
        else {
            err = "unknown member \"" + key + "\"";
            return false;
        }
        if (!ok) {
            // Puts the key before the nested reader's message, so the error tells which member was
            // refused.
            err = "\"" + key + "\": " + err;
            return false;
        }
    }
    out = v;
    return true;
}

}  // namespace vorlan
