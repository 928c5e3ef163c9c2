/*
 * Checks that analytics events are kept in memory at once but reach the file later, as one JSON
 * object per line. Sending an event only queues its line; Flush, an Update after the interval has
 * passed, or the destructor writes the queue. The tests set the interval to an hour or to zero to
 * decide which of these acts, so none of them has to wait.
 */
#include "engine/core/Log.h"
#include "engine/services/DesktopAnalytics.h"
#include "tests/engine/storage/TempDirectory.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>

namespace engine {
namespace {

using test::TempDirectory;

// getline drops the line ends and adds no empty entry for a final one, so the size is the number
// of lines written.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) {
        lines.push_back(line);
    }
    return lines;
}

class AnalyticsTest : public ::testing::Test {
protected:
    TempDirectory dir;
    // Initialised from dir, so it must stay declared after it.
    std::string path = dir.File("data/analytics.jsonl");
};

TEST_F(AnalyticsTest, EventsAreKeptInMemoryAndAppendedAsJsonLines) {
    DesktopAnalytics analytics(path);
    analytics.SetFlushInterval(3600.0f);
    analytics.LevelStarted(3);
    analytics.LevelCompleted(3);
    analytics.LevelFailed(4);
    ASSERT_EQ(analytics.Events().size(), 3u);
    EXPECT_EQ(analytics.Events()[1].type, AnalyticsEventType::LevelCompleted);
    EXPECT_EQ(analytics.Events()[2].level, 4);
    EXPECT_FALSE(TempDirectory::Exists(path)) << "sending must not write";

    analytics.Flush();
    const std::vector<std::string> lines = Lines(TempDirectory::Read(path));
    ASSERT_EQ(lines.size(), 3u);
    const char* names[] = {"level_started", "level_completed", "level_failed"};
    const int levels[] = {3, 3, 4};
    for (size_t i = 0; i < lines.size(); ++i) {
        const nlohmann::json line = nlohmann::json::parse(lines[i]);
        EXPECT_EQ(line["event"], names[i]);
        EXPECT_EQ(line["level"], levels[i]);
        // The time changes with every run, so only its length is compared: 24 characters, down to
        // milliseconds.
        EXPECT_EQ(line["time"].get<std::string>().size(), std::string("2024-06-11T10:15:30.123Z").size());
    }
}

TEST_F(AnalyticsTest, UpdateWritesOnlyOnceTheIntervalHasPassed) {
    DesktopAnalytics analytics(path);
    analytics.SetFlushInterval(3600.0f);
    analytics.LevelStarted(1);
    analytics.Update();
    EXPECT_FALSE(TempDirectory::Exists(path));
    EXPECT_GT(analytics.WaitingBytes(), 0u);
    analytics.SetFlushInterval(0.0f);
    analytics.Update();
    EXPECT_EQ(Lines(TempDirectory::Read(path)).size(), 1u);
    EXPECT_EQ(analytics.WaitingBytes(), 0u);
}

TEST_F(AnalyticsTest, ALaterRunAppendsAndStepsPastALineCutShortByACrash) {
    TempDirectory::Write(dir.File("analytics.jsonl"), "{\"event\":\"level_started\",\"level\":1,\"ti");
    {
        DesktopAnalytics analytics(dir.File("analytics.jsonl"));
        analytics.LevelStarted(2);
    }
    {
        DesktopAnalytics analytics(dir.File("analytics.jsonl"));
        analytics.LevelCompleted(2);
    }
    const std::vector<std::string> lines = Lines(TempDirectory::Read(dir.File("analytics.jsonl")));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(nlohmann::json::parse(lines[1])["event"], "level_started");
    EXPECT_EQ(nlohmann::json::parse(lines[2])["event"], "level_completed");
}

TEST_F(AnalyticsTest, AnUnwritableFileWarnsOnceAndKeepsTheEventsInMemory) {
    // A plain file stands where the path needs a directory, so opening the log below it fails.
    TempDirectory::Write(dir.File("blocker"), "");
    LogCapture capture;
    DesktopAnalytics analytics(dir.File("blocker/analytics.jsonl"));
    analytics.LevelStarted(1);
    analytics.Flush();
    analytics.LevelFailed(1);
    analytics.Flush();
    EXPECT_EQ(capture.CountAt(LogLevel::Warning), 1);
    EXPECT_EQ(analytics.Events().size(), 2u);
    // Lines that could not be written are dropped, so the queue does not grow while the file stays
    // unwritable.
    EXPECT_EQ(analytics.WaitingBytes(), 0u);
}

} // namespace
} // namespace engine
