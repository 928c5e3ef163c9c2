#pragma once

#include "engine/services/ServiceOptions.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine {

class SettingsStore;
class SaveStore;
class IRemoteConfig;
class IAnalytics;
class IHaptics;
class IDeviceInfo;
class LogConsole;
class FakeRemoteConfig;
class RecordingAnalytics;
class RecordingHaptics;
class FakeDeviceInfo;

// The doubles that InstallTestDoubles puts in place, for a test to set up and inspect.
struct TestServiceDoubles {
    SettingsStore& settings;
    SaveStore& saves;
    FakeRemoteConfig& remoteConfig;
    RecordingAnalytics& analytics;
    RecordingHaptics& haptics;
    FakeDeviceInfo& device;
    LogConsole& console;
};

// The registry through which the game reaches the platform's services. Each accessor creates the
// desktop implementation on first use, over the data directory and remote sources of the options;
// tests install doubles instead.
class Services {
public:
    // Sets the data directory and remote sources; services created earlier are shut down first.
    // The log console starts listening at once.
    static void Configure(const ServiceOptions& options);
    static const ServiceOptions& Options();
    // The directory the player's files live in, resolved from the options.
    static std::string DataDirectoryPath();
    static std::string DataFilePath(std::string_view fileName);

    static SettingsStore& Settings();
    static SaveStore& Saves();
    static IRemoteConfig& RemoteConfig();
    static IAnalytics& Analytics();
    static IHaptics& Haptics();
    static IDeviceInfo& Device();
    static LogConsole& Console();

    // A null pointer puts the desktop implementation back (created on next use).
    static void Install(std::unique_ptr<SettingsStore> settings);
    static void Install(std::unique_ptr<SaveStore> saves);
    static void Install(std::unique_ptr<IRemoteConfig> remoteConfig);
    static void Install(std::unique_ptr<IAnalytics> analytics);
    static void Install(std::unique_ptr<IHaptics> haptics);
    static void Install(std::unique_ptr<IDeviceInfo> device);
    static void Install(std::unique_ptr<LogConsole> console);
    // Memory-only stores and recording doubles for every service; nothing touches the disk.
    static TestServiceDoubles InstallTestDoubles();

    // Called once a frame: writes save data and analytics that are due. Creates nothing.
    static void Update();
    // Writes everything waiting and ends every service; the next use creates fresh ones.
    // Settings are saved only by their own Save.
    static void Shutdown();
    // Shutdown, then back to the default options: for tests.
    static void Reset();

    static constexpr std::string_view SettingsFileName = "settings.json";
    static constexpr std::string_view SaveFileName = "save.json";
};

} // namespace engine
