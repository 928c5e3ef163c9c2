// The browser's engine::AppRunner: the game's life inside a page. The same entry point as the
// desktop's (app/gorvane's main) ends up here; engine/app builds AppRunner.cpp everywhere else.
#include "engine/app/AppRunner.h"

#include "engine/app/web/BrowserDeviceInfo.h"
#include "engine/app/web/BrowserHaptics.h"
#include "engine/app/web/BrowserHost.h"
#include "engine/app/web/BrowserPage.h"
#include "engine/app/web/PageQuery.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/services/DesktopRemoteConfig.h"
#include "engine/services/Services.h"
#include "engine/storage/DataDirectory.h"
#include "engine/storage/FileLayer.h"
#include "engine/storage/web/BrowserFileStore.h"

#include <ostream>

namespace engine {

namespace {

constexpr std::string_view Source = "engine.AppRunner";

// The page's own settings take the place of the command line's: the player's files live in the
// browser's storage, remote values come from the page's address.
AppOptions BrowserOptions(const AppOptions& requested) {
    AppOptions options = requested;
    // Packed into the page's memory file system by web.sh.
    if (options.contentDirectory.empty()) {
        options.contentDirectory = "/content";
    }
    options.services.dataDirectory =
        FileLayer::Join(BrowserFileStore::Root, DataDirectory::ApplicationFolder);
    for (RemoteOverride& entry : PageQuery::RemoteOverrides(BrowserPage::Query())) {
        options.services.remoteOverrides.push_back(std::move(entry));
    }
    return options;
}

// remote_config.json next to the page is the fetched remote configuration: kept in the data
// directory, so the last one fetched still applies offline, and dropped once the server has none.
void KeepFetchedRemoteConfig() {
    const std::string path = Services::DataFilePath(DesktopRemoteConfig::FetchedFileName);
    const BrowserPage::Fetched fetched = BrowserPage::RemoteConfig();
    if (fetched.status == BrowserPage::FetchStatus::Ok) {
        const FileWriteResult written = FileLayer::ReplaceFile(path, fetched.text, false);
        if (!written.ok) {
            Log::Warning(Source,
                         "The fetched remote configuration is used for this visit only: " + written.error);
        }
    } else if (fetched.status == BrowserPage::FetchStatus::Missing) {
        FileLayer::RemoveFile(path);
    } else {
        Log::Info(Source, "remote_config.json could not be fetched; the last one fetched applies");
    }
}

} // namespace

int AppRunner::Run(const AppOptions& requested, const GameStartup& startGame, std::ostream& out,
                   std::ostream& messages, const RunHooks& hooks) {
    const AppOptions options = BrowserOptions(requested);
    if (options.seed) {
        Random::InitState(*options.seed);
    }
    Services::Configure(options.services);
    KeepFetchedRemoteConfig();
    Services::Install(std::make_unique<BrowserDeviceInfo>());
    Services::Install(std::make_unique<BrowserHaptics>());

    std::string error;
    std::unique_ptr<BrowserHost> host = BrowserHost::Open(error);
    if (!host) {
        messages << "gorvane: " << error << "\n";
        BrowserPage::ShowError(error + ".");
        Services::Shutdown();
        return 1;
    }
    if (startGame && !startGame(options)) {
        Log::Error(Source, "The game did not start");
        messages << "gorvane: the game did not start (see the log above)\n";
        BrowserPage::ShowError(
            "The game did not start: its content is broken (the browser's console says how).");
        Services::Shutdown();
        return 1;
    }
    BrowserPage::ShowStatus("");
    // The page owns the game from here on: the host lives as long as the page does.
    static std::unique_ptr<BrowserHost> running;
    running = std::move(host);
    running->Run(out, hooks.finish);
    return 0;
}

} // namespace engine
