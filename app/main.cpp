// lingtai: the game program. See --help for the flags.
#include <cstdio>
#include <string>

#include "engine/core/FrameLoop.h"
#include "engine/ui/Canvas.h"

int main(int argc, char** argv) {
    eng::AppConfig config;
    std::string error;
    if (!eng::ParseCommandLine(argc, argv, config, error)) {
        std::fprintf(stderr, "lingtai: %s\n%s", error.c_str(), eng::CommandLineHelp().c_str());
        return 2;
    }
    if (config.help) {
        std::fputs(eng::CommandLineHelp().c_str(), stdout);
        return 0;
    }
    eng::FrameLoop loop(config);
    // The game builds its screens on the canvas here; until then an empty,
    // ink-dark canvas.
    loop.onCreate = [](eng::Canvas& canvas) { canvas.SetClearColor({16, 18, 24, 255}); };
    if (!loop.Open(error)) {
        std::fprintf(stderr, "lingtai: %s\n", error.c_str());
        return 1;
    }
    return loop.Run();
}
