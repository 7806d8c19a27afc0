/*
 * Reads typed values out of JSON objects so that bad data costs a message, not a failure. A
 * missing key quietly gives the default, while a wrong type or an out-of-range number is reported
 * with its file and place and replaced by something usable. Messages go to the caller's list if
 * one was given, as the effect worker needs, and otherwise straight to the log.
 */
#include "platform/audio/DataReader.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/Log.h"

namespace engine {

// Counts each problem, whichever way the message goes.
void DataReader::Report(const std::string& place, const std::string& what) {
    ++problems_;
    if (notes_) notes_->push_back(log::Cat(file_, ": ", place, ": ", what));
    else log::Warn(file_, ": ", place, ": ", what);
}

// Builds a dotted path for messages: "filter" and "q" give "filter.q", and an empty place gives
// just the key.
std::string DataReader::Join(const std::string& place, std::string_view key) {
    if (place.empty()) return std::string(key);
    return place + "." + std::string(key);
}

float DataReader::Number(const Json& obj, std::string_view key, const std::string& place,
                         float def, float lo, float hi) {
    // A value that is not an object is treated like a missing key, without a report.
    if (!obj.is_object()) return def;
    auto it = obj.find(key);
    if (it == obj.end()) return def;
    std::string where = Join(place, key);
    if (!it->is_number()) {
        Report(where, log::Cat("expected a number, using ", def));
        return def;
    }
    double v = it->get<double>();
    if (!std::isfinite(v)) {
        Report(where, log::Cat("not a finite number, using ", def));
        return def;
    }
    // With a range of 0 to 1, a value of 1.5 is reported and becomes 1. The default itself is not
    // checked against the range.
    if (v < lo || v > hi) {
        double c = std::clamp(v, static_cast<double>(lo), static_cast<double>(hi));
        Report(where, log::Cat(v, " is outside ", lo, "..", hi, ", using ", c));
        return static_cast<float>(c);
    }
    return static_cast<float>(v);
}

int DataReader::Integer(const Json& obj, std::string_view key, const std::string& place, int def,
                        int lo, int hi) {
    float v = Number(obj, key, place, static_cast<float>(def), static_cast<float>(lo),
                     static_cast<float>(hi));
    // Rounds to the nearest integer, halves away from zero, so 2.5 becomes 3. The range check came
    // first and its limits are whole numbers, so rounding does not leave the range.
    return static_cast<int>(std::lround(v));
}

int DataReader::SampleRate(const Json& obj, const std::string& place) {
    // The wide range lets any positive rate through to the check below. A negative one is clamped
    // to 0 and reported there again; one of the wrong type becomes 44100 and is reported once.
    float rate = Number(obj, "rate", place, 44100, 0, std::numeric_limits<float>::max());
    if (rate == 44100 || rate == 48000) return static_cast<int>(rate);
    Report(Join(place, "rate"), log::Cat(rate, " Hz is not 44100 or 48000, using 44100"));
    return 44100;
}

bool DataReader::Flag(const Json& obj, std::string_view key, const std::string& place, bool def) {
    if (!obj.is_object()) return def;
    auto it = obj.find(key);
    if (it == obj.end()) return def;
    // Numbers are not accepted as flags, so 1 is reported and the default is used.
    if (!it->is_boolean()) {
        Report(Join(place, key), log::Cat("expected true or false, using ", def ? "true" : "false"));
        return def;
    }
    return it->get<bool>();
}

std::string DataReader::Text(const Json& obj, std::string_view key, const std::string& place,
                             const std::string& def) {
    if (!obj.is_object()) return def;
    auto it = obj.find(key);
    if (it == obj.end()) return def;
    if (!it->is_string()) {
        Report(Join(place, key), "expected a string, using \"" + def + "\"");
        return def;
    }
    return it->get<std::string>();
}

bool ReadJsonFile(const std::string& path, Json& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        log::Warn(path, ": cannot be opened");
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    try {
        // If parsing throws, the assignment does not happen and out keeps its old value.
        out = Json::parse(text.str());
    } catch (const Json::parse_error& e) {
        log::Warn(path, ": not valid JSON at byte ", e.byte, " (", e.what(), ")");
        return false;
    } catch (const Json::exception& e) {  // e.g. a number too large for a double
        log::Warn(path, ": not valid JSON (", e.what(), ")");
        return false;
    }
    return true;
}

}  // namespace engine
