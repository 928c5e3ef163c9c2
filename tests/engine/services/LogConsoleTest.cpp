/*
 * Logs through the global log and checks what a console keeps, then checks which visibility calls
 * reach its listeners.
 */
#include "engine/services/LogConsole.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(LogConsoleTest, KeepsTheLastLinesWithTheirLevels) {
    const LogCapture quiet;
    {
        LogConsole console(3);
        Log::Info("A", "one");
        Log::Warning("B", "two");
        Log::Error("C", "three");
        Log::Info("D", "four");
        Log::Exception("E", "five");
        // With room for 3 lines, "one" and "two" are pushed out and Line(0) is the oldest line
        // left, while the total still counts all 5.
        ASSERT_EQ(console.LineCount(), 3u);
        EXPECT_EQ(console.TotalLines(), 5u);
        EXPECT_EQ(console.Line(0).message, "three");
        EXPECT_EQ(console.Line(0).level, LogLevel::Error);
        EXPECT_EQ(console.Line(0).source, "C");
        EXPECT_EQ(console.Line(2).message, "five");
        // Counts only kept lines: "one" is gone, so "four" is the single Info line.
        EXPECT_EQ(console.CountAt(LogLevel::Info), 1);

        console.Clear();
        EXPECT_EQ(console.LineCount(), 0u);
        Log::Warning("F", "six");
        EXPECT_EQ(console.Line(0).message, "six");
    }
    // A console that is gone no longer listens.
    Log::Info("G", "after");
}

TEST(LogConsoleTest, ShowAsksTheWindowOpenEvenWhenItIsOpen) {
    LogConsole console;
    std::vector<bool> heard;
    const int id = console.AddVisibilityListener([&](bool shown) { heard.push_back(shown); });
    EXPECT_FALSE(console.IsShown());
    console.Show();
    console.Show();
    EXPECT_TRUE(console.IsShown());
    console.Hide();
    console.Hide();
    console.RemoveVisibilityListener(id);
    console.Show();
    // Two Show calls report twice, the second Hide reports nothing, and the last Show comes after
    // the listener was removed.
    EXPECT_EQ(heard, (std::vector<bool>{true, true, false}));
}

} // namespace
} // namespace engine
