/*
 * Calls each PLogger method once under a log capture, then checks the level and text of what
 * arrived, or that nothing did.
 */
#include "framework/utilities/PLogger.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using engine::LogLevel;
using PlimsettGame::Utilities::PLogger;

// Development builds forward each call at its own level; release builds (NDEBUG) write nothing.
TEST(PLoggerTest, ForwardsAtTheSameLevelInDevelopmentBuildsOnly) {
    engine::LogCapture log;
    PLogger::Log("info");
    PLogger::LogWarning("warning");
    PLogger::LogError("error");
    PLogger::LogException(std::runtime_error("broken"));
#ifdef NDEBUG
    EXPECT_TRUE(log.Lines().empty());
#else
    // Four calls must give exactly four lines, so a message forwarded twice would fail here.
    ASSERT_EQ(log.Lines().size(), 4u);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "info"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "warning"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "error"));
    EXPECT_TRUE(log.Contains(LogLevel::Exception, "broken"));
#endif
}

} // namespace
