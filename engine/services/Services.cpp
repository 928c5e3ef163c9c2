/*
 * Keeps the game's services in one process-wide registry and builds each on first access. The
 * accessors fill an empty slot through Get, taking paths and remote sources from the options that
 * Configure stored, while Install replaces what a slot holds. Shutdown writes pending analytics
 * and saves and then empties the slots; Configure and Reset both go through it before they touch
 * the options. The slots have no lock, so use from several threads needs synchronisation outside.
 */
#include "engine/services/Services.h"

#include "engine/core/Log.h"
#include "engine/services/DesktopAnalytics.h"
#include "engine/services/DesktopDeviceInfo.h"
#include "engine/services/DesktopHaptics.h"
#include "engine/services/DesktopRemoteConfig.h"
#include "engine/services/FakeDeviceInfo.h"
#include "engine/services/FakeRemoteConfig.h"
#include "engine/services/LogConsole.h"
#include "engine/services/RecordingAnalytics.h"
#include "engine/services/RecordingHaptics.h"
#include "engine/storage/DataDirectory.h"
#include "engine/storage/FileLayer.h"
#include "engine/storage/SaveStore.h"
#include "engine/storage/SettingsStore.h"

#include <utility>

namespace engine {

namespace {

// One slot per service; an empty slot means the service has not been created or has been ended.
struct Registry {
    Registry() {
        // The services log while they shut down at exit, so the log must outlive this registry;
        // statics end in the reverse order of their construction.
        Log::Count(LogLevel::Info);
    }
    // At exit only Clear runs, not Shutdown, so what is written then depends on the destructors;
    // SaveStore saves in its own.
    ~Registry() { Clear(); }

    // Ends the services in an order where none outlives what it may call at its end.
    void Clear() {
        // The resets are spelled out because plain member destruction runs against the declaration
        // order and would end the console first.
        analytics.reset();
        saves.reset();
        settings.reset();
        remoteConfig.reset();
        haptics.reset();
        device.reset();
        console.reset();
    }

    ServiceOptions options;
    // Resolved on first request and cleared when the options change; empty means not resolved yet.
    std::string dataDirectory;
    std::unique_ptr<SettingsStore> settings;
    std::unique_ptr<SaveStore> saves;
    std::unique_ptr<IRemoteConfig> remoteConfig;
    std::unique_ptr<IAnalytics> analytics;
    std::unique_ptr<IHaptics> haptics;
    std::unique_ptr<IDeviceInfo> device;
    std::unique_ptr<LogConsole> console;
};

// A function-local static is built on first use, so code running during static initialisation can
// already reach it.
Registry& State() {
    static Registry registry;
    return registry;
}

// Calls `make` only while the slot is empty. The returned reference holds until the slot is
// replaced or cleared, so callers should ask again after Install, Configure or Shutdown.
template <typename T, typename Make>
T& Get(std::unique_ptr<T>& slot, Make make) {
    if (!slot) {
        slot = make();
    }
    return *slot;
}

} // namespace

void Services::Configure(const ServiceOptions& options) {
    // Comes before the new options are stored, so that pending data goes to the place the old
    // services were built for.
    Shutdown();
    Registry& state = State();
    state.options = options;
    state.dataDirectory.clear();
    // The console listens from here on, so it shows what happened during start-up.
    Console();
}

const ServiceOptions& Services::Options() {
    return State().options;
}

std::string Services::DataDirectoryPath() {
    Registry& state = State();
    // The result is kept, so a later change of the environment cannot spread the player's files
    // over two directories.
    if (state.dataDirectory.empty()) {
        state.dataDirectory = DataDirectory::Resolve(state.options.dataDirectory);
    }
    return state.dataDirectory;
}

std::string Services::DataFilePath(std::string_view fileName) {
    return FileLayer::Join(DataDirectoryPath(), fileName);
}

SettingsStore& Services::Settings() {
    return Get(State().settings,
               [] { return std::make_unique<SettingsStore>(DataFilePath(SettingsFileName)); });
}

SaveStore& Services::Saves() {
    return Get(State().saves, [] { return std::make_unique<SaveStore>(DataFilePath(SaveFileName)); });
}

IRemoteConfig& Services::RemoteConfig() {
    return Get(State().remoteConfig, []() -> std::unique_ptr<IRemoteConfig> {
        // The options are read once, at creation. New ones take effect through Configure, which
        // ends the old object first.
        const ServiceOptions& options = State().options;
        return std::make_unique<DesktopRemoteConfig>(DataFilePath(DesktopRemoteConfig::FetchedFileName),
                                                     options.remoteConfigFile, options.remoteOverrides);
    });
}

IAnalytics& Services::Analytics() {
    return Get(State().analytics, []() -> std::unique_ptr<IAnalytics> {
        return std::make_unique<DesktopAnalytics>(DataFilePath(DesktopAnalytics::FileName));
    });
}

IHaptics& Services::Haptics() {
    return Get(State().haptics,
               []() -> std::unique_ptr<IHaptics> { return std::make_unique<DesktopHaptics>(); });
}

IDeviceInfo& Services::Device() {
    return Get(State().device,
               []() -> std::unique_ptr<IDeviceInfo> { return std::make_unique<DesktopDeviceInfo>(); });
}

LogConsole& Services::Console() {
    return Get(State().console, [] { return std::make_unique<LogConsole>(); });
}

void Services::Install(std::unique_ptr<SettingsStore> settings) {
    // The store held before is destroyed here, so references to it must no longer be used.
    State().settings = std::move(settings);
}
void Services::Install(std::unique_ptr<SaveStore> saves) {
    // A save store that is replaced writes its unsaved changes from its destructor.
    State().saves = std::move(saves);
}
void Services::Install(std::unique_ptr<IRemoteConfig> remoteConfig) {
    State().remoteConfig = std::move(remoteConfig);
}
void Services::Install(std::unique_ptr<IAnalytics> analytics) {
    State().analytics = std::move(analytics);
}
void Services::Install(std::unique_ptr<IHaptics> haptics) {
    State().haptics = std::move(haptics);
}
void Services::Install(std::unique_ptr<IDeviceInfo> device) {
    State().device = std::move(device);
}
void Services::Install(std::unique_ptr<LogConsole> console) {
    State().console = std::move(console);
}

TestServiceDoubles Services::InstallTestDoubles() {
    Registry& state = State();
    state.settings = std::make_unique<SettingsStore>();
    state.saves = std::make_unique<SaveStore>();
    // These four stay in locals of their concrete types until the struct has its references,
    // because the slots only know the interfaces.
    auto remoteConfig = std::make_unique<FakeRemoteConfig>();
    auto analytics = std::make_unique<RecordingAnalytics>();
    auto haptics = std::make_unique<RecordingHaptics>();
    auto device = std::make_unique<FakeDeviceInfo>();
    // Moving the unique_ptrs below hands over ownership without moving the objects, so these
    // references stay valid. Console() keeps a console that is already there and creates one
    // otherwise.
    TestServiceDoubles doubles{*state.settings, *state.saves, *remoteConfig, *analytics,
                               *haptics,        *device,      Console()};
    state.remoteConfig = std::move(remoteConfig);
    state.analytics = std::move(analytics);
    state.haptics = std::move(haptics);
    state.device = std::move(device);
    return doubles;
}

void Services::Update() {
    Registry& state = State();
    // Tests the slots directly, since Saves() and Analytics() would create what is not there.
    if (state.saves) {
        state.saves->Update();
    }
    if (state.analytics) {
        state.analytics->Update();
    }
}

void Services::Shutdown() {
    Registry& state = State();
    // Both writes happen before Clear, while the other services still exist.
    if (state.analytics) {
        state.analytics->Flush();
    }
    if (state.saves) {
        state.saves->Save();
    }
    state.Clear();
}

void Services::Reset() {
    Shutdown();
    Registry& state = State();
    state.options = {};
    state.dataDirectory.clear();
}

} // namespace engine
