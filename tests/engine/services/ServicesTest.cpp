/*
 * Checks the global access point that hands out settings, saves, analytics, remote configuration,
 * haptics, device facts and the log console. The fixture configures it with a data directory
 * inside a temporary one and resets it after each test, since its state is shared by the whole
 * process. Tests then use the accessors, replace single services or install a full set of doubles,
 * and look at the files or objects behind them.
 */
#include "engine/services/Services.h"
#include "engine/core/Log.h"
#include "engine/services/DesktopAnalytics.h"
#include "engine/services/FakeDeviceInfo.h"
#include "engine/services/FakeRemoteConfig.h"
#include "engine/services/IDeviceInfo.h"
#include "engine/services/IRemoteConfig.h"
#include "engine/services/LogConsole.h"
#include "engine/services/RecordingAnalytics.h"
#include "engine/services/RecordingHaptics.h"
#include "engine/storage/SaveStore.h"
#include "engine/storage/SettingsStore.h"
#include "tests/engine/storage/TempDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace engine {
namespace {

using test::TempDirectory;

class ServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ServiceOptions options;
        // The "data" folder is only named here, not created, so a test can tell from its presence
        // whether a service wrote anything.
        options.dataDirectory = dir.File("data");
        Services::Configure(options);
    }
    // Runs before the fixture's members are destroyed, so the services are reset while the
    // temporary directory still exists.
    void TearDown() override { Services::Reset(); }

    TempDirectory dir;
};

TEST_F(ServicesTest, DesktopServicesKeepThePlayersFilesInTheDataDirectory) {
    Services::Settings().SetInt("CurrentLevelIndex", 4);
    ASSERT_TRUE(Services::Settings().Save());
    Services::Saves().SetIntList("soldier_count_key_v_1.0", {0, 2});
    Services::Analytics().LevelStarted(5);
    // The accessors work again after this call with the same options. Settings and saves return
    // with their stored values, while the analytics event list starts empty.
    Services::Shutdown();

    EXPECT_TRUE(TempDirectory::Exists(dir.File("data/settings.json")));
    EXPECT_TRUE(TempDirectory::Exists(dir.File("data/save.json")));
    EXPECT_TRUE(TempDirectory::Exists(dir.File("data/analytics.jsonl")));
    EXPECT_EQ(Services::Settings().GetInt("CurrentLevelIndex"), 4);
    EXPECT_EQ(Services::Saves().GetIntList("soldier_count_key_v_1.0"), (std::vector<int>{0, 2}));
    EXPECT_TRUE(Services::Analytics().Events().empty()) << "a new run starts a new event list";
}

TEST_F(ServicesTest, UpdateWritesWaitingAnalyticsWhenDue) {
    auto analytics = std::make_unique<DesktopAnalytics>(dir.File("data/analytics.jsonl"));
    // With an interval of 0 the waiting event is due at the next Update, so the test need not
    // sleep. This has to be set before the pointer is moved into Install.
    analytics->SetFlushInterval(0.0f);
    Services::Install(std::move(analytics));
    Services::Analytics().LevelCompleted(2);
    Services::Update();
    EXPECT_NE(TempDirectory::Read(dir.File("data/analytics.jsonl")).find("level_completed"),
              std::string::npos);
}

TEST_F(ServicesTest, RemoteSourcesComeFromTheOptions) {
    TempDirectory::Write(dir.File("flags.json"), R"({"level_orders": "from the named file"})");
    ServiceOptions options;
    options.dataDirectory = dir.Path();
    options.remoteConfigFile = dir.File("flags.json");
    options.remoteOverrides = {{"remote_is_active", "true"}};
    Services::Configure(options);
    // Written after Configure and still taken into account. It says false, but the command-line
    // override says true and wins.
    TempDirectory::Write(Services::DataFilePath("remote_config.json"), R"({"remote_is_active": false})");
    EXPECT_TRUE(Services::RemoteConfig().GetBool("remote_is_active", false));
    EXPECT_EQ(Services::RemoteConfig().GetString("level_orders"), "from the named file");
}

TEST_F(ServicesTest, TestDoublesAreWhatTheAccessorsReturnAndTouchNoFiles) {
    // The struct refers to the installed objects and holds no copies, so a change made through it
    // shows in the accessors and the other way round.
    const TestServiceDoubles doubles = Services::InstallTestDoubles();
    doubles.remoteConfig.SetBool("remote_is_active", true);
    EXPECT_TRUE(Services::RemoteConfig().GetBool("remote_is_active", false));
    Services::Settings().SetInt("SoundsEnabled", 0);
    EXPECT_TRUE(Services::Settings().Save());
    // The default of 1 differs from the stored 0, so a write that went elsewhere would be noticed.
    EXPECT_EQ(doubles.settings.GetInt("SoundsEnabled", 1), 0);
    Services::Saves().SetInt("Dollar", 10);
    Services::Analytics().LevelFailed(3);
    Services::Haptics().Play(HapticPattern::Failure, true);
    EXPECT_EQ(doubles.analytics.Events().size(), 1u);
    EXPECT_EQ(doubles.haptics.Counters().Played(HapticPattern::Failure), 1);
    EXPECT_EQ(&Services::Device(), &doubles.device);
    EXPECT_EQ(&Services::Console(), &doubles.console);
    Services::Shutdown();
    // Checked after Shutdown, so a write made while closing would be caught too.
    EXPECT_FALSE(TempDirectory::Exists(dir.File("data")));
}

TEST_F(ServicesTest, InstallingNothingPutsTheDesktopServiceBack) {
    Services::Install(std::make_unique<FakeDeviceInfo>("Phone", "Handheld", "phone", 512));
    EXPECT_EQ(Services::Device().DeviceTypeName(), "Handheld");
    // The pointer is empty, but its type still tells Install which service to put back.
    Services::Install(std::unique_ptr<IDeviceInfo>());
    EXPECT_EQ(Services::Device().DeviceTypeName(), "Desktop");
}

TEST_F(ServicesTest, TheConsoleHearsTheLogFromConfigureOn) {
    const LogCapture quiet;
    Services::Configure(Services::Options());
    // Logged before the first call to Console in this test, so the line is found only if Configure
    // already made the console listen.
    Log::Warning("engine.Test", "during start-up");
    ASSERT_EQ(Services::Console().LineCount(), 1u);
    EXPECT_EQ(Services::Console().Line(0).message, "during start-up");
}

TEST_F(ServicesTest, ResetForgetsTheOptions) {
    // TearDown resets once more, so a second Reset in a row must work.
    Services::Reset();
    EXPECT_TRUE(Services::Options().dataDirectory.empty());
    EXPECT_NE(Services::DataDirectoryPath(), dir.File("data"));
}

} // namespace
} // namespace engine
