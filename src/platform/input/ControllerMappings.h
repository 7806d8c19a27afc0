#pragma once
// Controller mapping lines in SDL's mapping database form:
//   GUID,name,a:b0,b:b1,...,leftx:a0,dpup:h0.1,platform:Linux,
// The game ships one file and reads the player's own after it; a later line
// for the same GUID replaces the earlier one, so the player's line wins. A bad
// line is skipped with one log line naming the file and the line number (the
// first ten of a file; one more line counts the rest); the rest still counts. SDL itself is not needed to read or check the lines.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct ControllerMapping {
    std::string guid;    // 32 lower-case hex digits
    std::string name;
    std::string line;    // the whole line as SDL takes it, ending in a comma
    std::string source;  // "file:line" it came from
};

class ControllerMappings {
  public:
    static constexpr size_t kMaxLineBytes = 1024;
    static constexpr size_t kMaxFileBytes = 1 << 20;
    static constexpr size_t kMaxMappings = 8192;
    // A file of garbage must not flood the log: the bad lines past these get
    // one line that counts them.
    static constexpr size_t kMaxLineWarnings = 10;

    // Adds the lines of `text`; `source` names it in messages. Blank lines and
    // lines starting with '#' are comments. Lines for another platform are
    // kept out without a message. False if any line was bad.
    bool AddText(std::string_view text, const std::string& source);
    // A file that does not exist adds nothing and is no problem (true, no log).
    bool AddFile(const std::string& path);

    const ControllerMapping* Find(std::string_view guid) const;
    const std::vector<ControllerMapping>& all() const { return mappings_; }
    std::string ToText() const;

    // The platform lines are kept for ("Linux" unless a test says otherwise).
    std::string platform = "Linux";

  private:
    std::vector<ControllerMapping> mappings_;
};

// One line checked on its own; on failure `why` says what is wrong.
bool ParseControllerMapping(std::string_view line, ControllerMapping& out, std::string& platform,
                            std::string& why);

// The game's file, then the player's: what SdlInputInit hands to SDL.
ControllerMappings LoadControllerMappings(const std::string& shippedFile,
                                          const std::string& playerFile);

}  // namespace engine
