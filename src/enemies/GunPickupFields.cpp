/*
 * Writes a gun kind into a component by looking the field up in its registered type information.
 * The kind travels as a JSON integer, and any error text the setter leaves is dropped.
 */
#include "enemies/GunPickupFields.h"

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/Registry.h"
#include "platform/core/Scene.h"

namespace vorlan {

namespace {
// Setting a plain number needs neither references nor templates.
class NoRefs : public engine::FieldContext {
public:
    void DeferRef(std::string, std::function<void(engine::Object*)>) override {}
    std::shared_ptr<const engine::ObjectTemplate> FindTemplate(std::string_view, std::string& err) override {
        err = "no templates here";
        return nullptr;
    }
};
}  // namespace

void SetGunField(engine::Component& c, const char* field, GunType g) {
    if (const engine::FieldInfo* f = c.type().FindField(field)) {
        NoRefs ctx;
        std::string err;
        f->set(c, engine::Json(static_cast<int>(g)), ctx, err);
    }
}

}  // namespace vorlan
