#pragma once
// The log file in the user's state directory, next to stderr; the config directory.
#include <string>

namespace engine {

// $XDG_STATE_HOME/vorlan, else ~/.local/state/vorlan; empty when neither an
// absolute XDG_STATE_HOME nor a home directory is known.
std::string DefaultStateDir();

// $XDG_CONFIG_HOME/vorlan, else ~/.config/vorlan; empty as above. The player's
// own files that the game only reads (controller mappings) live here.
std::string DefaultConfigDir();

// Creates the state directory, keeps the previous log as vorlan.log.1 and
// sends the log to a fresh vorlan.log. On failure the log stays on stderr
// only, with a warning saying why, and false is returned.
bool OpenLogFile(const std::string& stateDir = DefaultStateDir());

}  // namespace engine
