/*
 * Connects the game to the engine's app runner: start-up on one side, hooks for the run on the
 * other. StartGame finds the content, starts the game and then configures a session service from
 * the command line options. The hooks reach that same session through the runtime, which is the
 * only state the two share.
 */
#include "app/gorvane/GameBootstrap.h"

#include "engine/app/ContentLocation.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/LogConsoleWindow.h"
#include "game/GameStart.h"
#include "game/headless/GameSession.h"

namespace gorvane {

namespace {
// Looks the session up without creating it, so it is null until StartGame has got far enough to
// ask for the service. Every hook checks for that.
Game::Headless::GameSession* Session() {
    return engine::Runtime::Get().FindService<Game::Headless::GameSession>();
}
} // namespace

bool StartGame(const engine::AppOptions& options) {
    engine::TweenSystem::Get();
    const std::string content =
        !options.contentDirectory.empty() ? options.contentDirectory : engine::ContentLocation::Find();
    if (content.empty()) {
        std::string tried;
        for (const std::string& candidate : engine::ContentLocation::Candidates()) {
            // Joins the folders with commas, with no separator before the first.
            tried += (tried.empty() ? "" : ", ") + candidate;
        }
        engine::Log::Error("gorvane.GameBootstrap",
                           "No game content found (looked in " + tried + "); --content DIR names the folder");
        return false;
    }
    if (!Game::StartGame(content, options.scene)) {
        return false;
    }
    // Opened from the tuning editor; it lives across scene loads.
    engine::ui::LogConsoleWindow::Create();
    Game::Headless::SessionOptions session;
    session.inputScriptFile = options.inputScriptFile;
    session.recordFile = options.recordFile;
    session.autoplay = options.autoplay;
    session.dumpStateFile = options.dumpStateFile;
    session.dumpEvery = options.dumpEvery;
    session.dumpFilter = options.dumpFilter;
    // Service, unlike the lookup above, is what brings the session into being. Its Configure
    // result is the start-up's result, so a refused configuration refuses the start.
    return engine::Runtime::Get().Service<Game::Headless::GameSession>().Configure(session);
}

engine::RunHooks GameRunHooks() {
    engine::RunHooks hooks;
    // The session is looked up at each call rather than captured, because the hooks are built
    // before StartGame runs.
    hooks.headlessFrameTimes = [](uint64_t frame) {
        const Game::Headless::GameSession* session = Session();
        return session != nullptr ? session->FrameTime(frame) : 0.0f;
    };
    hooks.finish = [] {
        Game::Headless::GameSession* session = Session();
        return session != nullptr ? session->Finish() : Game::Headless::GameSession::LevelSummaryFields();
    };
    hooks.outputError = [] {
        const Game::Headless::GameSession* session = Session();
        return session != nullptr ? session->OutputError() : std::string();
    };
    return hooks;
}

} // namespace gorvane
