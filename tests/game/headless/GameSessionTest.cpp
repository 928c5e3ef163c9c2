/*
 * Configures a GameSession with a dump filter of one known and two unknown type names, and checks
 * that a single warning lists just the unknown ones.
 */
#include "game/headless/GameSession.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/GameStart.h"

#include <gtest/gtest.h>

namespace {

TEST(GameSessionTest, AnUnknownDumpFilterTypeIsNamedInOneWarning) {
    engine::Runtime::Reset();
    // Must come before Configure, as SplineFollower is recognised only once the game's types are
    // registered.
    Game::RegisterAllTypes();
    Game::Headless::SessionOptions options;
    options.dumpFilter = "SplineFollower,Nonsense,LevelSettings";
    engine::LogCapture capture;
    ASSERT_TRUE(engine::Runtime::Get().Service<Game::Headless::GameSession>().Configure(options));
    ASSERT_EQ(capture.CountAt(engine::LogLevel::Warning), 1);
    const std::string& warning = capture.Lines().front().message;
    EXPECT_NE(warning.find("'Nonsense', 'LevelSettings'"), std::string::npos) << warning;
    EXPECT_EQ(warning.find("SplineFollower"), std::string::npos) << warning;
    engine::Runtime::Reset();
}

} // namespace
