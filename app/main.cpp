// lingtai: the game program. See --help for the flags.
#include <cstdio>
#include <memory>
#include <string>

#include "engine/app/FrameLoop.h"
#include "engine/ui/Canvas.h"
#include "game/Game.h"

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
    // The game builds its screens on the canvas; it goes before the loop.
    std::unique_ptr<lingtai::Game> game;
    loop.onCreate = [&game, &config](eng::Canvas& canvas) {
        canvas.SetClearColor({16, 18, 24, 255});
        game = std::make_unique<lingtai::Game>(canvas, config.timeSources);
    };
    if (!loop.Open(error)) {
        std::fprintf(stderr, "lingtai: %s\n", error.c_str());
        return 1;
    }
    return loop.Run();
}
