#pragma once

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/data/Template.h"
#include "engine/data/TypeBuilder.h"
#include "framework/core/Singleton.h"
#include "framework/managers/IDisplayingLevel.h"
#include "game/levels/Level.h"

#include <string>
#include <vector>

namespace Game::Scripts::LevelManagement {

class LevelSettings;

// Chooses, creates and replaces the level being played, and keeps the player's progress.
class LevelManager final : public PlimsettGame::Utilities::Singleton<LevelManager>,
                           public PlimsettGame::Managers::IDisplayingLevel {
public:
    static inline const std::string CurrentLevelIndexKey = "CurrentLevelIndex";
    static inline const std::string DisplayingLevelKey = "DisplayingLevel";
    // Stored progress past this is damage (no player gets there): it is clamped with a warning,
    // so the level number can never overflow.
    static constexpr int MaxStoredLevel = 1000000;

    int boostLevelRepeatLevel = 0;
    std::vector<engine::Ref<engine::Template>> boostLevels;
    engine::Ref<engine::Template> newLevel;

    void Start() override;

    void LoadLevel(int levelIdx);
    // Plays this very template (the tuning editor's level list); the stored level index changes
    // only with `storeIndex`, and only for a template of the ordered list.
    void LoadLevelTemplate(const engine::Template& level, bool storeIndex);
    void RestartCurrentLevel();
    void LoadNextLevel();
    void StartCurrentLevelBeforeSuccess();
    void StartCurrentLevelBeforeFail();
    void SuccessCurrentLevel();
    void FailCurrentLevel();
    engine::Routine FinishLevelAfter(float delay, Level::State newState);

    bool IsLevelRandomly() const { return _isLevelRandomly; }
    Level* CurrentLevel() const { return _currentLevel.Get(); }
    int CurrentLevelIdx() const { return _currentLevelIdx; }
    int DisplayingLevelIdx() const override { return _displayingLevelIdx; }
    // The template the current level was made from (for logs, the editor and state dumps).
    const engine::Template* CurrentTemplate() const { return _currentTemplate.Get(); }
    // Levels won and failed since the game started (for the run's summary).
    int WonLevelCount() const { return _wonLevelCount; }
    int FailedLevelCount() const { return _failedLevelCount; }

    static void Declare(engine::TypeBuilder<LevelManager>& type);

private:
    using TemplateRef = engine::Ref<engine::Template>;

    TemplateRef ChooseTemplate(int levelIdx);
    void DestroyCurrentLevel();
    void InstantiateLevel(const engine::Template& level);
    static TemplateRef DrawFrom(const std::vector<TemplateRef>& pool, const TemplateRef& exclude);
    void StoreWonProgress();
    // The stored value, clamped to [minimum, MaxStoredLevel].
    static int StoredLevel(const std::string& key, int defaultValue, int minimum);

    bool _isLevelRandomly = false;
    engine::Ref<Level> _currentLevel;
    TemplateRef _currentTemplate;
    int _currentLevelIdx = 0;
    int _displayingLevelIdx = 1;
    // The current level's win is stored: the next level's index and number are saved already.
    bool _wonProgressStored = false;
    int _wonLevelCount = 0;
    int _failedLevelCount = 0;
    engine::Ref<LevelSettings> _levelSettings;
};

} // namespace Game::Scripts::LevelManagement
