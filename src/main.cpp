// The game binary.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/app/App.h"

// Turns the command line into options and hands control to the engine. A parse error goes to
// stderr and exits with 2; help and version print to stdout and exit with 0.
int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    engine::AppOptions opt;
    std::string error;
    if (!engine::ParseAppOptions(args, opt, error)) {
        std::fprintf(stderr, "vorlan: %s\n", error.c_str());
        return 2;
    }
    if (opt.help) {
        std::fputs(engine::AppHelpText("vorlan").c_str(), stdout);
        return 0;
    }
    if (opt.version) {
        std::printf("vorlan %s\n", VORLAN_VERSION);
        return 0;
    }
    return engine::RunApp(opt, argv[0], VORLAN_DATA_FROM_BIN, VORLAN_VERSION);
}
