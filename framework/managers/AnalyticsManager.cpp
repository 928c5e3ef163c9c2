#include "framework/managers/AnalyticsManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/services/IAnalytics.h"
#include "engine/services/Services.h"
#include "engine/storage/SettingsStore.h"
#include "framework/managers/IDisplayingLevel.h"

namespace PlimsettGame::Managers {

void AnalyticsManager::Declare(engine::TypeBuilder<AnalyticsManager>& type) {
    Utilities::Singleton<AnalyticsManager>::Declare(type);
    type.Operation("OnLevelLoad", &AnalyticsManager::OnLevelLoad)
        .Operation("OnLevelSuccess", &AnalyticsManager::OnLevelSuccess)
        .Operation("OnLevelFail", &AnalyticsManager::OnLevelFail);
}

IDisplayingLevel* AnalyticsManager::Levels() {
    // The kept one while it lives, as the search would find it (it skips objects being destroyed).
    if (_levels != nullptr) {
        if (const engine::Component* holder = _levelsHolder.Get();
            holder != nullptr && !holder->IsBeingDestroyed() && !holder->GetGameObject().IsBeingDestroyed()) {
            return _levels;
        }
    }
    _levels = engine::Runtime::Get().FindObjectOfType<IDisplayingLevel>(true);
    _levelsHolder = dynamic_cast<engine::Component*>(_levels);
    if (_levelsHolder.Get() == nullptr) {
        _levels = nullptr;
    }
    return _levels;
}

int AnalyticsManager::DisplayingLevel() {
    // The manager's own number, not the store: a won level may have stored the next one already.
    if (const IDisplayingLevel* levels = Levels()) {
        return levels->DisplayingLevelIdx();
    }
    return engine::Services::Settings().GetInt(DisplayingLevelKey, 1);
}

void AnalyticsManager::OnLevelLoad() {
    engine::Services::Analytics().LevelStarted(DisplayingLevel());
}

void AnalyticsManager::OnLevelSuccess() {
    engine::Services::Analytics().LevelCompleted(DisplayingLevel());
}

void AnalyticsManager::OnLevelFail() {
    engine::Services::Analytics().LevelFailed(DisplayingLevel());
}

} // namespace PlimsettGame::Managers
