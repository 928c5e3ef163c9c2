/*
 * Parses the command line and hands the run to the engine's app runner, together with the game's
 * start-up function and hooks. Parse errors return 2 and a help request returns 0, both before the
 * runner is called.
 */
#include "app/gorvane/GameBootstrap.h"
#include "engine/app/AppRunner.h"
#include "engine/app/CommandLine.h"

#include <iostream>

int main(int argc, char** argv) {
    const engine::CommandLine::Result parsed = engine::CommandLine::Parse(argc, argv);
    if (!parsed.Ok()) {
        for (const std::string& error : parsed.errors) {
            std::cerr << "gorvane: " << error << "\n";
        }
        std::cerr << "Try 'gorvane --help'.\n";
        return 2;
    }
    if (parsed.options.help) {
        std::cout << engine::CommandLine::HelpText("gorvane");
        return 0;
    }
    return engine::AppRunner::Run(parsed.options, gorvane::StartGame, std::cout, std::cerr,
                                  gorvane::GameRunHooks());
}
