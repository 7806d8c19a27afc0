/*
 * Reads Floor and Gun records from JSON through one shared template. Each Read hands ReadRecord a
 * list of name and member pointer pairs; every key in the data is matched against that list, and
 * the value goes to the FieldTraits reader of the member's own type. A member can be set from data
 * only if it has a pair in its list.
 */
#include <nlohmann/json.hpp>

#include "common/Floor.h"
#include "common/Gun.h"

namespace {

// Reads the members named in a data object into a copy of `out`, so a
// failure leaves the record as it was.
template <class R, class... Members>
bool ReadRecord(const engine::Json& j, R& out, engine::FieldContext& ctx, std::string& err,
                const Members&... members) {
    if (!j.is_object()) {
        err = "expected an object";
        return false;
    }
    R value = out;
    for (const auto& entry : j.items()) {
        // Plain references: clang 14 cannot capture structured bindings in the lambda below.
        const std::string& key = entry.key();
        const engine::Json& item = entry.value();
        bool known = false;
        bool ok = true;
        (
            [&] {
                // The fold runs this lambda once per pair, in list order. For the Gun key "rate",
                // the "damage" turn returns here, the "rate" turn reads the value, and the other
                // five return because known is set.
                if (known || key != members.first) return;
                known = true;
                using F = std::remove_reference_t<decltype(value.*(members.second))>;
                ok = engine::FieldTraits<F>::Read(item, value.*(members.second), ctx, err);
            }(),
            ...);
        // A misspelt key matches no pair and fails the whole record instead of being ignored.
        if (!known) {
            err = "unknown member \"" + key + "\"";
            return false;
        }
        if (!ok) {
            err = "\"" + key + "\": " + err;
            return false;
        }
    }
    out = value;
    return true;
}

// M is deduced anew for each pair, so int, float and bool members can share one argument list.
template <class M>
std::pair<const char*, M> Member(const char* name, M member) {
    return {name, member};
}

}  // namespace

bool engine::FieldTraits<vorlan::Floor>::Read(const Json& j, vorlan::Floor& out, FieldContext& ctx,
                                              std::string& err) {
    using vorlan::Floor;
    return ReadRecord(j, out, ctx, err, Member("floorType", &Floor::floorType),
                      Member("moveSpeed", &Floor::moveSpeed), Member("jumpSpeed", &Floor::jumpSpeed),
                      Member("gravityScale", &Floor::gravityScale));
}

bool engine::FieldTraits<vorlan::Gun>::Read(const Json& j, vorlan::Gun& out, FieldContext& ctx,
                                            std::string& err) {
    using vorlan::Gun;
    return ReadRecord(j, out, ctx, err, Member("damage", &Gun::damage), Member("rate", &Gun::rate),
                      Member("bullets", &Gun::bullets), Member("spray", &Gun::spray),
                      Member("speed", &Gun::speed), Member("homing", &Gun::homing),
                      Member("bomb", &Gun::bomb));
}
