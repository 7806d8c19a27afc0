#pragma once
// Reads values from a sound or music data file. Every bad value gives one log
// line naming the file and the place, and the caller gets a safe value back.
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

using Json = nlohmann::json;

class DataReader {
public:
    explicit DataReader(std::string file) : file_(std::move(file)) {}
    // Off the main thread: the lines go to `notes`, to be logged later, not to the log.
    DataReader(std::string file, std::vector<std::string>* notes) : file_(std::move(file)), notes_(notes) {}

    const std::string& file() const { return file_; }
    int problems() const { return problems_; }
    void Report(const std::string& place, const std::string& what);

    // Missing keys give `def` silently; non-numbers and NaN give `def` with a
    // log line; values outside lo..hi are clamped with a log line.
    float Number(const Json& obj, std::string_view key, const std::string& place, float def,
                 float lo, float hi);
    int Integer(const Json& obj, std::string_view key, const std::string& place, int def, int lo,
                int hi);
    // 44100 or 48000; anything else is reported and gives 44100.
    int SampleRate(const Json& obj, const std::string& place);
    bool Flag(const Json& obj, std::string_view key, const std::string& place, bool def);
    std::string Text(const Json& obj, std::string_view key, const std::string& place,
                     const std::string& def);
    // "place.key" (or "key" at the top).
    static std::string Join(const std::string& place, std::string_view key);

private:
    std::string file_;
    int problems_ = 0;
    std::vector<std::string>* notes_ = nullptr;
};

// Reads and parses a JSON file; false (with one log line) if missing or damaged.
bool ReadJsonFile(const std::string& path, Json& out);

}  // namespace engine
