/*
 * Turns the command line into an AppOptions and builds the help text. ParseAppOptions walks the
 * arguments from left to right, writes each recognised option straight into the caller's struct
 * and stops at the first problem with a message in `error`. Nothing is undone on failure, so the
 * struct may then be partly filled. Checks on pairs of options wait until the loop is over, which
 * makes them independent of the order on the command line.
 */
#include "AppOptions.h"

#include <charconv>
#include <sstream>

namespace engine {

namespace {
// The whole string must be a number: from_chars skips no spaces and takes no plus sign, and the
// end-pointer test turns down trailing text. "12" passes; "12a", " 12" and "+12" fail, as does a
// number too big for long long.
bool ParseInt(const std::string& s, long long& out) {
    if (s.empty()) return false;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}
}  // namespace

bool ParseAppOptions(const std::vector<std::string>& args, AppOptions& o, std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument as the option's value and moves `i` past it, so the loop does
        // not read it again as an option. An empty argument counts as a missing value.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--version") o.version = true;
        else if (a == "--windowed") o.windowed = true;
        else if (a == "--fullscreen") o.fullscreen = true;
        else if (a == "--headless") o.headless = true;
        else if (a == "--verbose") o.verbose = true;
        else if (a == "--dev") o.dev = true;
        else if (a == "--scene") { if (!value(o.scene)) return false; }
        else if (a == "--data-dir") { if (!value(o.dataDir)) return false; }
        else if (a == "--assets") { if (!value(o.assetDir)) return false; }
        else if (a == "--record") { if (!value(o.record)) return false; }
        else if (a == "--replay") { if (!value(o.replay)) return false; }
        else if (a == "--screenshot") { if (!value(o.screenshot)) return false; }
        else if (a == "--report") { if (!value(o.report)) return false; }
        else if (a == "--frames") {
            long long n = 0;
            if (!value(v)) return false;
            // The lower bound also keeps -1, which stands for "run until quit", from being set
            // here.
            if (!ParseInt(v, n) || n < 1) {
                error = "--frames needs a whole number of at least 1, not \"" + v + "\"";
                return false;
            }
            o.frames = n;
        } else if (a == "--size") {
            if (!value(v)) return false;
            // Splits at the first x: "1920x1080" gives 1920 and 1080, while "640x480x2" leaves
            // "480x2", which ParseInt refuses. The bounds make the casts to int below lossless.
            size_t x = v.find('x');
            long long w = 0, h = 0;
            if (x == std::string::npos || !ParseInt(v.substr(0, x), w) || !ParseInt(v.substr(x + 1), h) ||
                w < 320 || h < 200 || w > 16384 || h > 16384) {
                error = "--size needs WIDTHxHEIGHT from 320x200 to 16384x16384, not \"" + v + "\"";
                return false;
            }
            o.width = static_cast<int>(w);
            o.height = static_cast<int>(h);
        } else if (a == "--seed") {
            long long n = 0;
            if (!value(v)) return false;
            if (!ParseInt(v, n) || n < 0) {
                error = "--seed needs a whole number of at least 0, not \"" + v + "\"";
                return false;
            }
            // Negative numbers are already refused, so the cast keeps the value. As `seed` is
            // optional, "--seed 0" differs from giving no seed.
            o.seed = static_cast<uint64_t>(n);
        } else if (a == "--bot") {
            long long n = 0;
            if (!value(v)) return false;
            if (!ParseInt(v, n) || n < 0) {
                error = "--bot needs a whole number of at least 0, not \"" + v + "\"";
                return false;
            }
            o.bot = static_cast<uint64_t>(n);
        } else {
            error = "unknown option \"" + a + "\" (see --help)";
            return false;
        }
    }
    if (o.windowed && o.fullscreen) {
        error = "--windowed and --fullscreen exclude each other";
        return false;
    }
    // Tests whether a bot seed was given, not its value, so "--bot 0" conflicts with --replay too.
    if (o.bot && !o.replay.empty()) {
        error = "--bot and --replay exclude each other";
        return false;
    }
    if (!o.record.empty() && !o.replay.empty()) {
        error = "--record and --replay exclude each other";
        return false;
    }
    return true;
}

// This list is kept by hand beside the parser: a new option needs a branch in ParseAppOptions and
// a line here.
std::string AppHelpText(const std::string& program) {
    std::ostringstream s;
    s << "Usage: " << program << " [options]\n"
      << "A side-scrolling mech action game.\n\n"
      << "Options:\n"
      << "  --help              show this help and exit\n"
      << "  --version           show the version and exit\n"
      << "  --scene NAME        start in the scene NAME instead of the first of the build list\n"
      << "  --windowed          run in a window\n"
      << "  --fullscreen        run full screen (F11 or Alt+Enter toggles)\n"
      << "  --size WxH          window (or screenshot) size, e.g. 1920x1080\n"
      << "  --data-dir DIR      keep stored settings and progress in DIR\n"
      << "  --assets DIR        read the game data from DIR\n"
      << "  --headless          no window and no sound; run as fast as possible\n"
      << "  --frames N          quit after N frames\n"
      << "  --seed N            deterministic run: fixed frame time, random numbers seeded with N\n"
      << "  --record FILE       write the input of this session to FILE\n"
      << "  --replay FILE       play the input recorded in FILE\n"
      << "  --bot SEED          let a seeded random player drive the game (soak testing)\n"
      << "  --screenshot FILE   write the last frame to FILE as a PNG\n"
      << "  --report FILE       write a JSON summary of the run to FILE on exit\n"
      << "  --verbose           log more\n"
      << "  --dev               level-making tools: F3 overlay, F5 pause, F6 frame, F7 physics step,\n"
      << "                      F8 free camera, F9 time scale, F4 restart the scene; each scene is\n"
      << "                      checked on load, a log line per problem; asset files reload as\n"
      << "                      they are saved (see docs/level-making.md)\n";
    return s.str();
}

}  // namespace engine
