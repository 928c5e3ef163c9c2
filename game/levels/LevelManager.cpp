/*
 * Drives the flow from one level to the next and saves the player's progress. Start,
 * RestartCurrentLevel and LoadNextLevel end in LoadLevel, which picks a template, removes the old
 * level, creates the new one and stores its index; LoadLevelTemplate skips the picking. The
 * finishing methods set the level's state and then raise its channel. A win also goes through
 * StoreWonProgress, whose flag _wonProgressStored tells LoadNextLevel that the step forward is
 * saved already.
 */
#include "game/levels/LevelManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/Instantiate.h"
#include "engine/services/Services.h"
#include "engine/storage/SettingsStore.h"
#include "framework/managers/InputManager.h"
#include "framework/managers/PoolManager.h"
#include "framework/utilities/ListExtensions.h"
#include "game/gates/CollectiblePoolManager.h"
#include "game/levels/LevelSettings.h"
#include "game/settings/RemoteSwitch.h"
#include "game/squad/ItemPoolManager.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace Game::Scripts::LevelManagement {

using PlimsettGame::Utilities::Extensions::ListExtensions;

namespace {
constexpr std::string_view Source = "Game.Scripts.LevelManagement.LevelManager";

} // namespace

void LevelManager::Declare(engine::TypeBuilder<LevelManager>& type) {
    PlimsettGame::Utilities::Singleton<LevelManager>::Declare(type);
    type.Field("boostLevelRepeatLevel", &LevelManager::boostLevelRepeatLevel)
        .Limits(-MaxStoredLevel, MaxStoredLevel)
        .Field("boostLevels", &LevelManager::boostLevels)
        .Field("newLevel", &LevelManager::newLevel)
        .Operation<int>("LoadLevel", &LevelManager::LoadLevel)
        .Operation("RestartCurrentLevel", &LevelManager::RestartCurrentLevel)
        .Operation("LoadNextLevel", &LevelManager::LoadNextLevel)
        .Operation("StartCurrentLevelBeforeSuccess", &LevelManager::StartCurrentLevelBeforeSuccess)
        .Operation("StartCurrentLevelBeforeFail", &LevelManager::StartCurrentLevelBeforeFail)
        .Operation("SuccessCurrentLevel", &LevelManager::SuccessCurrentLevel)
        .Operation("FailCurrentLevel", &LevelManager::FailCurrentLevel);
}

// The order matters: the settings must be held and sorted before LoadLevel indexes the ordered
// list, and the displayed number must be read first because the boost rule and the log use it.
void LevelManager::Start() {
    LevelSettings* settings = LevelSettings::Current();
    _levelSettings = settings;
    if (settings != nullptr) {
        settings->SortLevelsIfRemoteConfigExist();
    }
    _displayingLevelIdx = StoredLevel(DisplayingLevelKey, 1, 1);
    LoadLevel(StoredLevel(CurrentLevelIndexKey, 0, 0));
}

// Reads a progress value and forces it into range. With a minimum of 0, a stored -3 gives 0 and
// 2000000 gives 1000000. The corrected value is only returned; the store keeps the old one until a
// later write.
int LevelManager::StoredLevel(const std::string& key, int defaultValue, int minimum) {
    const int stored = engine::Services::Settings().GetInt(key, defaultValue);
    const int clamped = std::clamp(stored, minimum, MaxStoredLevel);
    if (clamped != stored) {
        engine::Log::Warning(Source, "The stored \"" + key + "\" " + std::to_string(stored) +
                                         " is outside what the game can use; playing on with " +
                                         std::to_string(clamped));
    }
    return clamped;
}

// Draws a random template, avoiding the excluded one where possible. An empty pool gives an empty
// reference, which callers must check.
LevelManager::TemplateRef LevelManager::DrawFrom(const std::vector<TemplateRef>& pool,
                                                 const TemplateRef& exclude) {
    if (pool.empty()) {
        return {};
    }
    if (exclude) {
        const std::vector<TemplateRef> allowed = ListExtensions::CollectAllowedElements(pool, {exclude});
        // Only the replaced level is left: play it again rather than nothing.
        if (!allowed.empty()) {
            return ListExtensions::RandomElement(allowed);
        }
    }
    return ListExtensions::RandomElement(pool);
}

// Indexes inside the ordered list play in order, those past it play at random. With 10 ordered
// templates, index 9 gives the last one and index 10 is the first random draw. A negative index or
// missing settings give an empty reference, which LoadLevel replaces from the whole catalogue.
LevelManager::TemplateRef LevelManager::ChooseTemplate(int levelIdx) {
    LevelSettings* settings = _levelSettings.Get();
    if (settings == nullptr) {
        return {};
    }
    const int orderedCount = static_cast<int>(settings->sortedLevelTemplates.size());
    if (levelIdx < orderedCount) {
        _isLevelRandomly = false;
        return levelIdx >= 0 ? settings->sortedLevelTemplates[static_cast<size_t>(levelIdx)] : TemplateRef{};
    }
    _isLevelRandomly = true;
    const auto& pool = !settings->randomLevelTemplates.empty() ? settings->randomLevelTemplates
                                                               : settings->allLevelTemplates;
    // The template on screen is excluded so that the same level does not come twice in a row. This
    // works only while the old level still exists, which is why LoadLevel chooses before it
    // destroys.
    return DrawFrom(pool, _currentLevel ? _currentTemplate : TemplateRef{});
}

void LevelManager::LoadLevel(int levelIdx) {
    // 1. Choose a template.
    TemplateRef chosen = ChooseTemplate(levelIdx);
    LevelSettings* settings = _levelSettings.Get();
    const std::vector<TemplateRef> noTemplates;
    // Without settings the reference binds to the empty local list, so the draws below return
    // nothing instead of reading through null.
    const std::vector<TemplateRef>& all = settings != nullptr ? settings->allLevelTemplates : noTemplates;

    // 2. The previous level goes at once, so its listeners unregister now.
    DestroyCurrentLevel();

    // 3. The new level waits for its own first touch.
    PlimsettGame::Managers::InputManager::Instance()->didFirstTouch = false;

    // 4. Fall back to the whole catalogue.
    if (!chosen) {
        chosen = DrawFrom(all, {});
    }

    // 5. Boost levels every boostLevelRepeatLevel displayed levels.
    // In 64 bits: the absolute value of the smallest int does not fit an int.
    const int64_t repeat = std::llabs(static_cast<int64_t>(boostLevelRepeatLevel));
    // The zero test comes first because it both turns boosts off and prevents a division by zero.
    // With a repeat of 5, displayed levels 5, 10 and 15 are boost levels; -5 acts the same. This
    // goes by the displayed number, not by levelIdx.
    if (repeat != 0 && _displayingLevelIdx % repeat == 0) {
        // A boost replaces the template chosen above. With no boost levels, or an unset entry
        // drawn, the catalogue supplies one.
        chosen = boostLevels.empty() ? TemplateRef{} : ListExtensions::RandomElement(boostLevels);
        if (!chosen) {
            chosen = DrawFrom(all, {});
        }
    }

    // 6. The remote variant plays its own level.
    if (Game::Settings::RemoteSwitch::IsOn()) {
        // Coming last, this overrides both the ordered choice and a boost. There is no fallback
        // after it, so an unset newLevel ends in the error below.
        chosen = newLevel;
    }

    // 7. Instantiate at the scene root, where the template places it.
    const engine::Template* level = chosen.Get();
    // With no template the index is still stored below, but _currentLevel stays empty, so users of
    // CurrentLevel must handle null.
    if (level == nullptr) {
        engine::Log::Error(Source, "No level template to load for index " + std::to_string(levelIdx));
    } else {
        InstantiateLevel(*level);
    }

    // 8. Remember the index.
    _currentLevelIdx = levelIdx;
    // A freshly loaded level has not been won, so its own win can be stored and counted again.
    _wonProgressStored = false;
    engine::SettingsStore& store = engine::Services::Settings();
    store.SetInt(CurrentLevelIndexKey, levelIdx);
    store.Save();
    engine::Log::Info(Source, "Level " + std::to_string(_displayingLevelIdx) + " (index " +
                                  std::to_string(levelIdx) +
                                  (level != nullptr ? ", " + level->Name() : std::string()) + ") loaded");
}

// Bypasses the ordered, random, boost and remote choices and leaves the displayed number as it is.
void LevelManager::LoadLevelTemplate(const engine::Template& level, bool storeIndex) {
    const TemplateRef wanted(const_cast<engine::Template*>(&level));
    DestroyCurrentLevel();
    PlimsettGame::Managers::InputManager::Instance()->didFirstTouch = false;
    InstantiateLevel(level);

    // The ordered index of the template, when it has one: a restart then replays it.
    int orderedIdx = -1;
    if (const LevelSettings* settings = _levelSettings.Get()) {
        for (size_t i = 0; i < settings->sortedLevelTemplates.size(); ++i) {
            // The first match counts, so a template listed twice gets its lower index.
            if (settings->sortedLevelTemplates[i] == wanted) {
                orderedIdx = static_cast<int>(i);
                break;
            }
        }
    }
    if (orderedIdx >= 0) {
        _currentLevelIdx = orderedIdx;
        _isLevelRandomly = false;
    }
    if (storeIndex && orderedIdx >= 0) {
        engine::SettingsStore& store = engine::Services::Settings();
        store.SetInt(CurrentLevelIndexKey, orderedIdx);
        store.Save();
    }
    engine::Log::Info(Source, "Level template " + level.Name() + " loaded" +
                                  (storeIndex && orderedIdx >= 0
                                       ? " and stored as index " + std::to_string(orderedIdx)
                                       : std::string(" without storing progress")));
}

// Clears the way for the next level. Pooled objects parented under the old level must leave it
// before the destruction, or they would be destroyed with its hierarchy and lost to their pools.
void LevelManager::DestroyCurrentLevel() {
    // A finish still pending for the level being replaced must not change the next one.
    StopAllRoutines();
    if (Level* previous = _currentLevel.Get()) {
        // Projectiles lodged in its targets go back to their pool instead of dying with it.
        if (auto* pools = PlimsettGame::Managers::ItemPoolManager::Existing()) {
            pools->ReturnLodgedUnder(previous->GetTransform());
            // And so do the enemy bullets still flying in it.
            pools->ReleaseEnemyBulletsOf(previous->GetTransform());
        }
        // So do hit effects placed in it.
        if (auto* effects = PlimsettGame::Managers::PoolManager::Existing()) {
            effects->ReturnOutUnder(previous->GetTransform());
        }
        // And the collectible blocks still placed in it.
        if (auto* blocks = PlimsettGame::Managers::CollectiblePoolManager::Existing()) {
            blocks->ReturnPlacedUnder(previous->GetTransform());
        }
        // Must stay after the pool returns above, since the level's transform is gone from here
        // on.
        engine::Object::DestroyImmediate(&previous->GetGameObject());
    }
    _currentLevel.Reset();
}

void LevelManager::InstantiateLevel(const engine::Template& level) {
    if (engine::GameObject* root = engine::Instantiate(level)) {
        _currentLevel = root->GetComponent<Level>();
        // Remembered so that the next random draw can exclude it and CurrentTemplate can report
        // it.
        _currentTemplate = TemplateRef(const_cast<engine::Template*>(&level));
        if (!_currentLevel) {
            engine::Log::Error(Source, "Level template '" + level.Name() + "' has no Level at its root");
        }
    }
}

// Repeats the index, not necessarily the template: past the ordered list LoadLevel draws again and
// avoids the level just played.
void LevelManager::RestartCurrentLevel() {
    StopAllRoutines();
    LoadLevel(_currentLevelIdx);
}

// Moves on whether or not the level was won. Without a stored win, number 7 at index 6 becomes 8
// and 7 here; after a win those values are in the store already. Both cases then read the store
// back, which is when the displayed number changes.
void LevelManager::LoadNextLevel() {
    engine::SettingsStore& store = engine::Services::Settings();
    // A won level stored its step already; advancing again would skip a level.
    if (!_wonProgressStored) {
        store.SetInt(DisplayingLevelKey, std::min(StoredLevel(DisplayingLevelKey, 1, 1) + 1, MaxStoredLevel));
        store.SetInt(CurrentLevelIndexKey,
                     std::min(StoredLevel(CurrentLevelIndexKey, 0, 0) + 1, MaxStoredLevel));
        store.Save();
    }
    _displayingLevelIdx = StoredLevel(DisplayingLevelKey, 1, 1);
    LoadLevel(StoredLevel(CurrentLevelIndexKey, 0, 0));
}

// The flag makes this run once per loaded level, even if the win is reported by both
// SuccessCurrentLevel and FinishLevelAfter, so neither the step nor the win count is doubled.
void LevelManager::StoreWonProgress() {
    if (_wonProgressStored) {
        return;
    }
    _wonProgressStored = true;
    ++_wonLevelCount;
    // One save carries the level's step together with whatever the win wrote before (the next
    // prize and the granted soldier level), so a game killed on the success panel goes on with
    // the next level and the stores never drift apart. The number shown stays until the next load.
    engine::SettingsStore& store = engine::Services::Settings();
    // Limiting before adding keeps the sum in range: 1000000 becomes 999999 and then 1000000
    // again.
    store.SetInt(DisplayingLevelKey, std::min(_displayingLevelIdx, MaxStoredLevel - 1) + 1);
    // The lower bound of -1 makes any negative index continue at 0.
    store.SetInt(CurrentLevelIndexKey, std::clamp(_currentLevelIdx, -1, MaxStoredLevel - 1) + 1);
    store.Save();
}

// Does nothing without a level, when the state is already set, or when the level opts out through
// hasLevelBeforeSuccess. Otherwise it only sets the state and raises the channel; the final
// success needs a separate call.
void LevelManager::StartCurrentLevelBeforeSuccess() {
    Level* level = CurrentLevel();
    if (level == nullptr || level->state == Level::State::BeforeSuccess || !level->hasLevelBeforeSuccess) {
        return;
    }
    level->state = Level::State::BeforeSuccess;
    LevelEvents::Raise(level->levelEvents.onLevelBeforeSuccess);
}

// Follows the same rules as its success counterpart. Level::OnLevelBeforeFail is the operation
// that carries on from here to FailCurrentLevel.
void LevelManager::StartCurrentLevelBeforeFail() {
    Level* level = CurrentLevel();
    if (level == nullptr || level->state == Level::State::BeforeFail || !level->hasLevelBeforeFail) {
        return;
    }
    level->state = Level::State::BeforeFail;
    LevelEvents::Raise(level->levelEvents.onLevelBeforeFail);
}

// Progress is stored before the channel is raised, so a listener that calls LoadNextLevel at once
// finds the step saved and does not advance twice. The state is set first, which makes a nested
// call return early.
void LevelManager::SuccessCurrentLevel() {
    Level* level = CurrentLevel();
    if (level == nullptr || level->state == Level::State::Succeed) {
        return;
    }
    level->state = Level::State::Succeed;
    engine::Log::Info(Source, "Level " + std::to_string(_displayingLevelIdx) + " succeeded");
    StoreWonProgress();
    LevelEvents::Raise(level->levelEvents.onLevelSuccess);
}

// Writes no progress, so a failure does not advance the stored level. The state check keeps a
// repeated call from counting the failure twice.
void LevelManager::FailCurrentLevel() {
    Level* level = CurrentLevel();
    if (level == nullptr || level->state == Level::State::Failed) {
        return;
    }
    level->state = Level::State::Failed;
    engine::Log::Info(Source, "Level " + std::to_string(_displayingLevelIdx) + " failed");
    ++_failedLevelCount;
    LevelEvents::Raise(level->levelEvents.onLevelFail);
}

// Finishes the level after a delay in seconds. Replacing the level stops this manager's routines,
// and with them a finish still waiting.
engine::Routine LevelManager::FinishLevelAfter(float delay, Level::State newState) {
    co_await engine::WaitSeconds{delay};
    // Looked up after the wait, not before, because the level may have changed or gone in the
    // meantime.
    Level* level = CurrentLevel();
    if (level == nullptr) {
        co_return;
    }
    // Any state can be set this way, but only Failed and Succeed have a follow-up here; others
    // change the state without raising a channel.
    level->state = newState;
    engine::Log::Info(Source, std::string("Level state ") + std::string(Level::StateName(newState)));
    if (newState == Level::State::Failed) {
        ++_failedLevelCount;
        LevelEvents::Raise(level->levelEvents.onLevelFail);
    } else if (newState == Level::State::Succeed) {
        StoreWonProgress();
        LevelEvents::Raise(level->levelEvents.onLevelSuccess);
    }
}

} // namespace Game::Scripts::LevelManagement
