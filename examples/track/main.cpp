#include "engine/app/AppRunner.h"
#include "engine/app/CommandLine.h"
#include "engine/tween/TweenSystem.h"
#include "examples/track/TrackScene.h"

#include <iostream>

// The track example runs on the same host as the game (window, headless or screenshot, and the
// same command line), with a scene built in code in place of the game's content.
int main(int argc, char** argv) {
    const engine::CommandLine::Result parsed = engine::CommandLine::Parse(argc, argv);
    if (!parsed.Ok()) {
        for (const std::string& error : parsed.errors) {
            std::cerr << "gorvane-example-track: " << error << "\n";
        }
        return 2;
    }
    if (parsed.options.help) {
        std::cout << engine::CommandLine::HelpText("gorvane-example-track");
        return 0;
    }
    const auto start = [](const engine::AppOptions&) {
        // Before the first frame: the tween service registers its frame system when first used.
        engine::TweenSystem::Get();
        examples::TrackScene::Build();
        return true;
    };
    return engine::AppRunner::Run(parsed.options, start, std::cout, std::cerr);
}
