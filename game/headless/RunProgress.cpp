#include "game/headless/RunProgress.h"

#include "engine/core/Runtime.h"
#include "engine/services/Services.h"
#include "engine/storage/SettingsStore.h"
#include "framework/core/DefaultKeys.h"
#include "game/incrementals/IncrementalManager.h"
#include "game/levels/LevelManager.h"

#include <cstdio>

namespace Game::Headless {

RunProgress RunProgress::Read() {
    using Scripts::Gorvane::Incrementals::IncrementalManager;
    using Scripts::Gorvane::Incrementals::IncrementalType;
    using Scripts::Gorvane::Incrementals::IncrementalTypeName;
    RunProgress progress;
    engine::Runtime& runtime = engine::Runtime::Get();
    if (const auto* levels = runtime.FindObjectOfType<Scripts::LevelManagement::LevelManager>(true)) {
        progress.won = levels->WonLevelCount();
        progress.failed = levels->FailedLevelCount();
    }
    const engine::SettingsStore& store = engine::Services::Settings();
    progress.prize = store.GetInt(PlimsettGame::Utilities::DefaultKeys::UnreachableModelKey, 0);
    // The live steps once the shop has loaded them, the stored ones before.
    if (const auto* shop = runtime.FindObjectOfType<IncrementalManager>(true)) {
        progress.rate = shop->rateStep;
        progress.range = shop->rangeStep;
        progress.income = shop->incomeStep;
    } else {
        progress.rate = store.GetInt(IncrementalTypeName(IncrementalType::Rate), 0);
        progress.range = store.GetInt(IncrementalTypeName(IncrementalType::Range), 0);
        progress.income = store.GetInt(IncrementalTypeName(IncrementalType::Income), 0);
    }
    return progress;
}

std::string RunProgress::SummaryFields() const {
    char text[160];
    std::snprintf(
        text, sizeof(text),
        "\"won\":%d,\"failed\":%d,\"prize\":%d,\"upgrades\":{\"Rate\":%d,\"Range\":%d,\"Income\":%d}", won,
        failed, prize, rate, range, income);
    return text;
}

} // namespace Game::Headless
