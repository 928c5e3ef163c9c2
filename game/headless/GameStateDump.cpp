/*
 * Collects the run's state into one JSON document and writes it to a file. Build fills the
 * sections from the stores, from managers and gates found through the runtime, and from the
 * analytics and remote config services, then walks the runtime's objects for component fields, the
 * only section the type filter narrows. The section helpers read without changing the game, and
 * give an empty object, an empty array or null when their source is missing, so a dump can be
 * taken before a level exists. Write wraps Build and reports failure through its error string.
 */
#include "game/headless/GameStateDump.h"

#include "engine/storage/FileLayer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/data/StateDump.h"
#include "engine/data/TypeInfo.h"
#include "engine/data/TypeRegistry.h"
#include "engine/services/IAnalytics.h"
#include "engine/services/IRemoteConfig.h"
#include "engine/services/Services.h"
#include "engine/storage/SaveStore.h"
#include "engine/storage/SettingsStore.h"
#include "framework/managers/PersistManager.h"
#include "framework/managers/PoolManager.h"
#include "game/gates/CollectiblePoolManager.h"
#include "game/gates/GateObstacle.h"
#include "game/gates/RatioGate.h"
#include "game/gates/SoldierGate.h"
#include "game/headless/RunProgress.h"
#include "game/levels/LevelManager.h"
#include "game/squad/ItemPoolManager.h"
#include "game/squad/MiniArea.h"
#include "game/squad/ShootMechanism.h"
#include "game/squad/Soldier.h"
#include "game/squad/TeamManagement.h"
#include "game/ui/CollectibleFillArea.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <variant>

namespace Game::Headless {

namespace {

using Json = nlohmann::json;
using Scripts::LevelManagement::Level;
using Scripts::LevelManagement::LevelManager;

Json StoreJson(const engine::StoreValues& values) {
    Json object = Json::object();
    for (const auto& entry : values) {
        // A named variable, not a structured binding: older compilers cannot capture those.
        const std::string& key = entry.first;
        const engine::StoreValue& value = entry.second;
        // Each stored value keeps its own JSON type through the visit; a Vector3 has no JSON form
        // of its own and becomes an array, so (1, 2.5, 3) is written as [1.0, 2.5, 3.0].
        std::visit(
            [&object, &key](const auto& held) {
                using V = std::decay_t<decltype(held)>;
                if constexpr (std::is_same_v<V, engine::Vector3>) {
                    object[key] = {held.x, held.y, held.z};
                } else {
                    object[key] = held;
                }
            },
            value);
    }
    return object;
}

Json LevelJson() {
    Json level = Json::object();
    const LevelManager* manager = engine::Runtime::Get().FindObjectOfType<LevelManager>(true);
    // With no manager, as in the splash scene, the section is an empty object rather than a set of
    // made-up values.
    if (manager == nullptr) {
        return level;
    }
    level["index"] = manager->CurrentLevelIdx();
    level["number"] = manager->DisplayingLevelIdx();
    level["random"] = manager->IsLevelRandomly();
    const Level* current = manager->CurrentLevel();
    // A manager may exist before it has a level, so the level and the template are each checked
    // for null on their own.
    level["state"] = current != nullptr ? std::string(Level::StateName(current->state)) : "None";
    const engine::Template* made = manager->CurrentTemplate();
    level["template"] = made != nullptr ? made->Name() : "";
    return level;
}

// Every soldier of the current level's squad, in order of joining.
Json SquadMembersJson() {
    Json members = Json::array();
    const LevelManager* manager = engine::Runtime::Get().FindObjectOfType<LevelManager>(true);
    const Level* level = manager != nullptr ? manager->CurrentLevel() : nullptr;
    const Scripts::Gorvane::TeamManagement* squad = level != nullptr ? level->TeamManagement() : nullptr;
    if (squad == nullptr) {
        return members;
    }
    for (int i = 0; i < squad->SoldierCount(); ++i) {
        const Scripts::Gorvane::Soldiers::Soldier* soldier = squad->SoldierAt(i);
        // Null entries are skipped, so a position in the array is not the squad slot; readers must
        // use the slot field.
        if (soldier == nullptr) {
            continue;
        }
        // A soldier without a gun is still listed, with rate, range and shots at 0 and shooting
        // false.
        const Scripts::Gorvane::Shooting::ShootMechanism* gun = soldier->shootMechanism.Get();
        members.push_back(
            {{"slot", squad->SlotOf(*soldier)},
             {"level", soldier->GetLevel()},
             {"main", soldier->IsItMainSoldier()},
             {"state", std::string(Scripts::Gorvane::Soldiers::SoldierStateName(soldier->GetSoldierState()))},
             {"dead", soldier->DidDead()},
             {"rate", gun != nullptr ? gun->rate : 0.0f},
             {"range", gun != nullptr ? gun->range : 0.0f},
             {"shooting", gun != nullptr && gun->IsShooting()},
             {"shots", gun != nullptr ? gun->ShotCount() : 0}});
    }
    return members;
}

Json SwitchesJson() {
    Json switches = Json::object();
    const auto* persist =
        engine::Runtime::Get().FindObjectOfType<PlimsettGame::Managers::PersistManager>(true);
    // Missing keys mean the manager was not found, which a false would hide.
    if (persist != nullptr) {
        switches["sounds"] = persist->SoundsEnabled();
        switches["haptics"] = persist->HapticsEnabled();
    }
    return switches;
}

// Per pool, how many instances are handed out and how many wait idle.
Json PoolsJson() {
    Json pools = Json::object();
    const auto* effects = engine::Runtime::Get().FindObjectOfType<PlimsettGame::Managers::PoolManager>(true);
    // Each pool manager is looked up on its own: an absent key means there is no such manager, an
    // empty array means it is there but has no pools.
    if (effects != nullptr) {
        Json slots = Json::array();
        // SlotCount bounds the index into poolItems as well as the out and idle counts, so the
        // manager must keep that list at least as long.
        for (int slot = 0; slot < effects->SlotCount(); ++slot) {
            slots.push_back({{"slot", slot},
                             {"name", effects->poolItems[static_cast<size_t>(slot)].name},
                             {"out", effects->OutCount(slot)},
                             {"idle", effects->IdleCount(slot)}});
        }
        pools["effects"] = std::move(slots);
    }
    const auto* blocks =
        engine::Runtime::Get().FindObjectOfType<PlimsettGame::Managers::CollectiblePoolManager>(true);
    if (blocks != nullptr) {
        Json kinds = Json::array();
        for (size_t kind = 0; kind < blocks->itemPools.size(); ++kind) {
            // The position in itemPools serves as the block index; only idle counts are reported
            // for blocks.
            kinds.push_back({{"blockIndex", kind}, {"idle", blocks->IdleCount(static_cast<int>(kind))}});
        }
        pools["blocks"] = std::move(kinds);
    }
    const auto* projectiles =
        engine::Runtime::Get().FindObjectOfType<PlimsettGame::Managers::ItemPoolManager>(true);
    if (projectiles != nullptr) {
        Json bullets = Json::array();
        for (const PlimsettGame::Managers::EnemyBulletPool& pool : projectiles->EnemyBulletPools()) {
            // A pool whose template reference is gone is still listed, under an empty name, so its
            // counts are not lost.
            const engine::Template* source = pool.bulletTemplate.Get();
            bullets.push_back({{"template", source != nullptr ? source->RootName() : std::string()},
                               {"out", pool.bullets.OutCount()},
                               {"idle", pool.bullets.IdleCount()}});
        }
        pools["enemyBullets"] = std::move(bullets);
    }
    return pools;
}

Json ObstacleJson(const Scripts::Gorvane::Gates::GateObstacle* obstacle) {
    // A gate may have no obstacle; null in the dump keeps that apart from an obstacle whose
    // counter is 0.
    if (obstacle == nullptr) {
        return nullptr;
    }
    return {{"counter", obstacle->ObstacleHit()}, {"completed", obstacle->completed}};
}

// The gates and waiting areas of the current level with their run-time values.
Json GatesJson() {
    Json gates = Json::object();
    const engine::Runtime& runtime = engine::Runtime::Get();
    Json soldierGates = Json::array();
    std::vector<Scripts::Gorvane::Gates::SoldierGate*> found;
    runtime.FindObjectsOfType(found, true);
    for (const Scripts::Gorvane::Gates::SoldierGate* gate : found) {
        // The caged soldier can be absent; its level is then written as -1, which keeps it apart
        // from level 0.
        const Scripts::Gorvane::Soldiers::Soldier* caged = gate->GetSoldier();
        soldierGates.push_back({{"object", gate->GetGameObject().Name()},
                                {"fireRate", gate->CurrentFireRate()},
                                {"range", gate->CurrentRange()},
                                {"soldierLevel", caged != nullptr ? caged->GetLevel() : -1},
                                {"rateObstacle", ObstacleJson(gate->rateGateObstacle.Get())},
                                {"rangeObstacle", ObstacleJson(gate->rangeGateObstacle.Get())},
                                {"collected", gate->IsCollected() && !gate->IsStunned()},
                                {"stunned", gate->IsStunned()}});
    }
    gates["soldierGates"] = std::move(soldierGates);
    Json ratioGates = Json::array();
    std::vector<Scripts::Gorvane::Gates::RatioGate*> ratios;
    runtime.FindObjectsOfType(ratios, true);
    // A stunned gate never shows as collected: when both flags are set, the dump has collected
    // false and stunned true. The soldier gates above follow the same rule.
    for (const Scripts::Gorvane::Gates::RatioGate* gate : ratios) {
        ratioGates.push_back({{"object", gate->GetGameObject().Name()},
                              {"team", gate->CurrentTeam()},
                              {"personal", gate->CurrentPersonal()},
                              {"total", gate->MaxValue()},
                              {"obstacle", ObstacleJson(gate->gateObstacle.Get())},
                              {"collected", gate->IsCollected() && !gate->IsStunned()},
                              {"stunned", gate->IsStunned()}});
    }
    gates["ratioGates"] = std::move(ratioGates);
    Json areas = Json::array();
    std::vector<Scripts::Gorvane::MiniArea*> waiting;
    runtime.FindObjectsOfType(waiting, true);
    for (const Scripts::Gorvane::MiniArea* area : waiting) {
        areas.push_back({{"object", area->GetGameObject().Name()},
                         {"waiting", area->WaitingCount()},
                         {"squadPassed", area->HasDetectedSquad()}});
    }
    gates["waitingAreas"] = std::move(areas);
    return gates;
}

// The HUD's fill bar: the soldier level it shows, and the block worth gathered toward the next.
Json FillBarJson() {
    const auto* bar = engine::Runtime::Get().FindObjectOfType<Scripts::UI::CollectibleFillArea>(true);
    // Null rather than an empty object: the fillBar key stays in the dump, but without any values.
    if (bar == nullptr) {
        return nullptr;
    }
    return {{"soldierLevel", bar->CurrentSoldierIndex()},
            {"collected", bar->CollectedAmount()},
            {"needed", bar->NeededCollectibleAmount()}};
}

bool Wanted(const engine::Component& component, const std::vector<std::string>& filter) {
    // An empty filter means no narrowing, so even components of unregistered types pass; with a
    // filter they are dropped, because only a registered type has a name to match.
    if (filter.empty()) {
        return true;
    }
    const engine::TypeRegistry* types = engine::TypeRegistry::Find();
    // typeid on the reference gives the component's most derived type, so a filter naming a base
    // type does not match its subclasses.
    const engine::TypeInfo* type = types != nullptr ? types->Find(typeid(component)) : nullptr;
    if (type == nullptr) {
        return false;
    }
    return std::find(filter.begin(), filter.end(), type->Name()) != filter.end();
}

} // namespace

// Cuts the text at commas and drops empty pieces: "A,,B," gives A and B. Nothing is trimmed, so a
// space after a comma becomes part of the name.
std::vector<std::string> GameStateDump::ParseFilter(std::string_view text) {
    std::vector<std::string> names;
    while (!text.empty()) {
        const size_t comma = text.find(',');
        // With no comma left, comma is npos and substr takes the rest, which is the last name.
        const std::string_view name = text.substr(0, comma);
        if (!name.empty()) {
            names.emplace_back(name);
        }
        if (comma == std::string_view::npos) {
            break;
        }
        text.remove_prefix(comma + 1);
    }
    return names;
}

std::string GameStateDump::Build(const std::vector<std::string>& typeFilter) {
    Json dump;
    dump["time"] = engine::Time::TimeSinceStart();
    dump["frame"] = engine::Time::FrameCount();
    dump["settings"] = StoreJson(engine::Services::Settings().Values());
    dump["saves"] = StoreJson(engine::Services::Saves().Values());
    dump["level"] = LevelJson();
    // Read once and shared by the sections below, so won, upgrades, prize and balances come from
    // the same reading.
    const RunProgress progress = RunProgress::Read();
    dump["won"] = progress.won;
    dump["failed"] = progress.failed;
    dump["prize"] = progress.prize;
    dump["upgrades"] = {{"Rate", progress.rate}, {"Range", progress.range}, {"Income", progress.income}};
    dump["squad"] = {{"soldiers", progress.soldiers},
                     {"soldierLevel", progress.soldierLevel},
                     {"boughtSoldiers", progress.boughtSoldiers},
                     {"members", SquadMembersJson()}};
    dump["balances"] = {{"Dollar", progress.dollars}, {"Diamond", progress.diamonds}};
    dump["switches"] = SwitchesJson();
    dump["pools"] = PoolsJson();
    dump["gates"] = GatesJson();
    dump["fillBar"] = FillBarJson();

    Json analytics = Json::array();
    for (const engine::AnalyticsEvent& event : engine::Services::Analytics().Events()) {
        analytics.push_back({{"event", engine::AnalyticsEventName(event.type)}, {"level", event.level}});
    }
    dump["analytics"] = std::move(analytics);

    Json remote = Json::object();
    for (const auto& [key, value] : engine::Services::RemoteConfig().ValuesRead()) {
        remote[key] = value;
    }
    dump["remote"] = std::move(remote);

    Json components = Json::array();
    for (const auto& object : engine::Runtime::Get().Objects()) {
        // An object can still be in the runtime's list while it is being destroyed; its fields are
        // no longer part of the run's state.
        if (object->IsBeingDestroyed()) {
            continue;
        }
        for (size_t i = 0; i < object->ComponentCount(); ++i) {
            const engine::Component& component = object->ComponentAt(i);
            // Index 0 is skipped by position whatever the filter says, so naming the transform's
            // type in the filter yields nothing.
            if (i == 0 || !Wanted(component, typeFilter)) {
                continue; // the transform is in every object's placement already
            }
            // The false argument turns parse exceptions off: text that is not valid JSON comes
            // back as a discarded value, and that one component is left out instead of the whole
            // dump failing.
            Json entry = Json::parse(engine::DumpFields(component), nullptr, false);
            if (entry.is_discarded()) {
                continue;
            }
            // Written after the parse, so these two replace any dumped field with the same key.
            entry["object"] = object->Name();
            entry["enabled"] = component.Enabled();
            components.push_back(std::move(entry));
        }
    }
    dump["components"] = std::move(components);
    // An indent of 1 puts each value on its own line, and nlohmann's default object keeps its keys
    // sorted, so two dumps can be compared line by line whatever the order of the assignments
    // above.
    return dump.dump(1);
}

bool GameStateDump::Write(const std::string& path, const std::vector<std::string>& typeFilter,
                          std::string& error) {
    // Written as the stores are: a dump that cannot be written whole leaves no partial file.
    const engine::FileWriteResult written =
        engine::FileLayer::ReplaceFile(path, Build(typeFilter) + '\n', false);
    // The error text is set on failure only; on success the caller's string keeps its old content.
    if (!written.ok) {
        error = "cannot write the state dump: " + written.error;
        return false;
    }
    return true;
}

} // namespace Game::Headless
