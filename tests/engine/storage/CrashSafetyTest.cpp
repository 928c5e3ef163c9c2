/*
 * Kills a process while it is saving, 300 times, and checks that both stores still load as whole
 * saves. Each round forks a child that saves without end, waits for its first save, lets it run
 * for a random short time and kills it. The parent then opens the same files and compares their
 * values with a generation number that the child wrote into every settings key. Files carry over
 * between rounds, so the generation must keep rising.
 */
#include "engine/core/Log.h"
#include "engine/storage/SaveStore.h"
#include "engine/storage/SettingsStore.h"
#include "tests/engine/storage/TempDirectory.h"

#include <gtest/gtest.h>

#include <csignal>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

namespace engine {
namespace {

using test::TempDirectory;

constexpr int KeyCount = 16;

std::string KeyName(int index) {
    return "Key" + std::to_string(index);
}

// Saves both stores over and over; every save writes one generation number into every key, so a
// store mixing two saves would show two different numbers.
// `ready` gets one byte once the first save is on disk, so that every kill lands in the loop.
[[noreturn]] void SaveForever(const std::string& settingsPath, const std::string& savePath, int ready) {
    Log::SetConsoleEnabled(false);
    SettingsStore settings(settingsPath);
    SaveStore saves(savePath);
    saves.SetWriteInterval(0.0f);
    // Goes on from the number on disk, so the count rises across kills. With no file yet it starts
    // at 0 and the first save is generation 1.
    int generation = settings.GetInt("Generation");
    for (;;) {
        ++generation;
        for (int i = 0; i < KeyCount; ++i) {
            settings.SetInt(KeyName(i), generation);
            // Halves of small whole numbers are exact in a float, so the check can compare without
            // a tolerance.
            settings.SetFloat(KeyName(i) + ".f", static_cast<float>(generation) * 0.5f);
        }
        // The suffix on odd generations makes the text longer and shorter in turn, so successive
        // saves differ in length.
        settings.SetString("Label",
                           "generation " + std::to_string(generation) + (generation % 2 ? " odd" : ""));
        settings.SetInt("Generation", generation);
        settings.Save();
        // Length and content both follow from the generation: 9 gives 9 % 7 + 1 = 3 entries of 9.
        // With a write interval of 0 no separate Save call is needed.
        saves.SetIntList("Slots", std::vector<int>(static_cast<size_t>(generation % 7 + 1), generation));
        if (ready >= 0) {
            const char byte = 1;
            [[maybe_unused]] const ssize_t written = ::write(ready, &byte, 1);
            ::close(ready);
            ready = -1;
        }
    }
}

// Returns the generation the settings hold, failing the test if they are not one whole save.
int CheckSettings(const SettingsStore& settings) {
    const int generation = settings.GetInt("Generation");
    for (int i = 0; i < KeyCount; ++i) {
        EXPECT_EQ(settings.GetInt(KeyName(i)), generation);
        EXPECT_EQ(settings.GetFloat(KeyName(i) + ".f"), static_cast<float>(generation) * 0.5f);
    }
    // A store that was never saved has generation 0 and no label to compare.
    if (generation > 0) {
        EXPECT_EQ(settings.GetString("Label"),
                  "generation " + std::to_string(generation) + (generation % 2 ? " odd" : ""));
    }
    return generation;
}

TEST(CrashSafetyTest, KillingTheWriterAtAnyMomentLeavesTheOldOrTheNewStore) {
    const TempDirectory dir;
    const std::string settingsPath = dir.File("settings.json");
    const std::string savePath = dir.File("save.json");
    // The fixed seed repeats the same delays in every run, though the point where a kill lands
    // still depends on scheduling.
    std::mt19937 random(20240611u);
    std::uniform_int_distribution<int> delayMicroseconds(0, 3000);

    int lastGeneration = 0;
    int advanced = 0;
    constexpr int Kills = 300;
    for (int kill = 0; kill < Kills; ++kill) {
        int pipeEnds[2];
        ASSERT_EQ(::pipe(pipeEnds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeEnds[0]);
            // Does not return, so the child cannot run on into the parent's checks.
            SaveForever(settingsPath, savePath, pipeEnds[1]);
        }
        ::close(pipeEnds[1]);
        char byte = 0;
        // Blocks until the child reports its first save. The parent has closed its own write end,
        // so a child that dies early makes this return 0 instead of hanging.
        const ssize_t ready = ::read(pipeEnds[0], &byte, 1);
        ::close(pipeEnds[0]);
        ::usleep(static_cast<useconds_t>(delayMicroseconds(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        // Waits until the child is gone, so nobody is writing when the stores are opened below.
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // Checked only after the child has been reaped, so a failure here leaves no process
        // behind.
        ASSERT_EQ(ready, 1) << "the writer died before its first save";
        ASSERT_TRUE(WIFSIGNALED(status));

        LogCapture capture;
        const SettingsStore settings(settingsPath);
        const SaveStore saves(savePath);
        const int generation = CheckSettings(settings);
        EXPECT_GE(generation, lastGeneration) << "an older save came back after kill " << kill;
        advanced += generation > lastGeneration ? 1 : 0;
        lastGeneration = generation;
        const std::vector<int> slots = saves.GetIntList("Slots");
        if (!slots.empty()) {
            // The list is compared with itself, not with the settings: the stores are saved one
            // after the other, so a kill between them leaves the list one generation behind.
            EXPECT_EQ(slots, std::vector<int>(static_cast<size_t>(slots.front() % 7 + 1), slots.front()));
        }
        EXPECT_EQ(capture.CountAt(LogLevel::Warning), 0) << "kill " << kill;
        EXPECT_EQ(capture.CountAt(LogLevel::Error), 0) << "kill " << kill;
        if (::testing::Test::HasFailure()) {
            return;
        }
    }
    // Every writer got at least one save done before it was killed.
    EXPECT_EQ(advanced, Kills);
}

} // namespace
} // namespace engine
