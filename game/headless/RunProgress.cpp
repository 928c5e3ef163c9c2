/*
 * Takes a snapshot of the player's progress from the live game objects, with the settings store
 * standing in where an object is not there yet, and prints part of it as JSON fields. Reading
 * changes nothing here, so two snapshots can be subtracted: LevelWatch in ProveRun.cpp takes one
 * when a level loads and one when its run starts, and the difference is what was bought between
 * them. Every lookup may come back null, since a snapshot can be taken before a level, shop or
 * currency manager exists.
 */
#include "game/headless/RunProgress.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/services/Services.h"
#include "engine/storage/SettingsStore.h"
#include "framework/core/DefaultKeys.h"
#include "framework/managers/CurrencyManager.h"
#include "game/incrementals/IncrementalItem.h"
#include "game/incrementals/IncrementalManager.h"
#include "game/levels/LevelManager.h"
#include "game/squad/TeamManagement.h"

#include <cstdio>

namespace Game::Headless {

namespace {

// Gives 0 when the manager, its level or the level's squad is absent, so 0 can also mean that no
// squad exists yet.
int SquadSize(const Scripts::LevelManagement::LevelManager* manager) {
    const auto* level = manager != nullptr ? manager->CurrentLevel() : nullptr;
    const auto* squad = level != nullptr ? level->TeamManagement() : nullptr;
    return squad != nullptr ? squad->SoldierCount() : 0;
}

} // namespace

RunProgress RunProgress::Read() {
    using PlimsettGame::Utilities::DefaultKeys;
    using Scripts::Gorvane::Incrementals::IncrementalManager;
    using Scripts::Gorvane::Incrementals::IncrementalType;
    using Scripts::Gorvane::Incrementals::IncrementalTypeName;
    RunProgress progress;
    engine::Runtime& runtime = engine::Runtime::Get();
    const auto* levels = runtime.FindObjectOfType<Scripts::LevelManagement::LevelManager>(true);
    if (levels != nullptr) {
        progress.won = levels->WonLevelCount();
        progress.failed = levels->FailedLevelCount();
    }
    progress.soldiers = SquadSize(levels);
    const engine::SettingsStore& store = engine::Services::Settings();
    progress.prize = store.GetInt(DefaultKeys::UnreachableModelKey, 0);
    // The squad's own default when it has one, so that a fresh install reads as the squad builds.
    const auto* level = levels != nullptr ? levels->CurrentLevel() : nullptr;
    const auto* squad = level != nullptr ? level->TeamManagement() : nullptr;
    progress.soldierLevel =
        squad != nullptr ? squad->StoredSoldierLevel() : store.GetInt(DefaultKeys::SoldierLevelKey, 0);
    progress.boughtSoldiers = store.GetInt("add_soldier_count_key_v_1.0", 0);
    // The live steps once the shop has loaded them, the stored ones before.
    if (const auto* shop = runtime.FindObjectOfType<IncrementalManager>(true)) {
        // With a rate step of 2 at load and 5 at start, LevelWatch adds 3 to rateBought.
        progress.rate = shop->rateStep;
        progress.range = shop->rangeStep;
        progress.income = shop->incomeStep;
        for (const auto& entry : shop->incrementalItems) {
            if (const auto* item = entry.Get()) {
                // The cast drops any fraction. The price goes to the field chosen by type:
                // whatever is neither Rate nor Range lands in incomePrice, and a later item of the
                // same type overwrites an earlier one.
                const int price = static_cast<int>(item->Price());
                (item->incrementalType == IncrementalType::Rate    ? progress.ratePrice
                 : item->incrementalType == IncrementalType::Range ? progress.rangePrice
                                                                   : progress.incomePrice) = price;
            }
        }
    } else {
        // Only the steps are read from the store; the three prices keep their initial values on
        // this path.
        progress.rate = store.GetInt(IncrementalTypeName(IncrementalType::Rate), 0);
        progress.range = store.GetInt(IncrementalTypeName(IncrementalType::Range), 0);
        progress.income = store.GetInt(IncrementalTypeName(IncrementalType::Income), 0);
    }
    if (auto* currencies = runtime.FindObjectOfType<PlimsettGame::Managers::CurrencyManager>(true)) {
        progress.dollars = currencies->GetAmount(PlimsettGame::Managers::CurrencyType::Dollar);
        progress.diamonds = currencies->GetAmount(PlimsettGame::Managers::CurrencyType::Diamond);
    }
    return progress;
}

// The text has no outer braces, so the caller must supply them.
std::string RunProgress::SummaryFields() const {
    // The fixed text takes 116 characters and ten 32-bit numbers at most 11 each, 227 with the
    // terminator; a new field needs this sum redone, as snprintf would cut the JSON short.
    char text[240];
    std::snprintf(
        text, sizeof(text),
        "\"won\":%d,\"failed\":%d,\"prize\":%d,\"upgrades\":{\"Rate\":%d,\"Range\":%d,\"Income\":%d},"
        "\"soldiers\":%d,\"soldierLevel\":%d,\"dollars\":%d,\"diamonds\":%d",
        won, failed, prize, rate, range, income, soldiers, soldierLevel, dollars, diamonds);
    return text;
}

} // namespace Game::Headless
