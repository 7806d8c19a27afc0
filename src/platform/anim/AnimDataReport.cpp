/*
 * Checks the types of parsed JSON values and logs each mismatch with the file and the place. The
 * readers return true only after writing the output, so a caller can put a default there first and
 * carry on after a failure. All of them report through Problem, which keeps the count in step with
 * the log.
 */
#include "AnimDataReport.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"

namespace engine {

void AnimDataReport::Problem(std::string_view place, std::string_view what) {
    ++problems_;
    if (place.empty())
        log::Warn(file_, ": ", what);
    else
        log::Warn(file_, ": ", place, ": ", what);
}

bool AnimDataReport::Number(const nlohmann::json& j, std::string_view place, float& out) {
    // Integers pass as well, so 3 and 3.0 read the same.
    if (!j.is_number()) {
        Problem(place, "expected a number");
        return false;
    }
    // Read as a double so the range can be tested before narrowing: 1e39 is finite as a double but
    // does not fit a float.
    double v = j.get<double>();
    // Also catches values that overflow a float.
    if (!std::isfinite(v) || std::fabs(v) > 3.0e38) {
        Problem(place, "number is not finite");
        return false;
    }
    out = static_cast<float>(v);
    return true;
}

bool AnimDataReport::Bool(const nlohmann::json& j, std::string_view place, bool& out) {
    if (!j.is_boolean()) {
        Problem(place, "expected true or false");
        return false;
    }
    out = j.get<bool>();
    return true;
}

bool AnimDataReport::String(const nlohmann::json& j, std::string_view place, std::string& out) {
    // Nothing is converted: the number 5 is reported, not read as "5".
    if (!j.is_string()) {
        Problem(place, "expected a string");
        return false;
    }
    out = j.get<std::string>();
    return true;
}

void AnimDataReport::UnknownKeys(const nlohmann::json& obj, std::string_view place,
                                 std::initializer_list<std::string_view> known) {
    // Only objects have keys, and it.key() throws on an array. A wrong type is passed over here
    // without a report.
    if (!obj.is_object()) return;
    // The loop goes on after a match fails, so one pass names all the unknown keys, each counted
    // as a problem.
    for (auto it = obj.begin(); it != obj.end(); ++it)
        if (std::find(known.begin(), known.end(), it.key()) == known.end())
            Problem(place, "unknown property \"" + it.key() + "\" ignored");
}

}  // namespace engine
