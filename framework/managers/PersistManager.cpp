/*
 * Keeps the two switches in memory for cheap reads and writes each change through to the settings
 * store. Start loads both; until then they read as on.
 */
#include "framework/managers/PersistManager.h"

#include "engine/services/Services.h"
#include "engine/storage/SettingsStore.h"

namespace PlimsettGame::Managers {

void PersistManager::Declare(engine::TypeBuilder<PersistManager>& type) {
    Utilities::Singleton<PersistManager>::Declare(type);
}

void PersistManager::Start() {
    const engine::SettingsStore& settings = engine::Services::Settings();
    // The default of 1 makes a missing entry count as on; any stored value but 0 does too.
    _soundsEnabled = settings.GetInt(SoundsEnabledKey, 1) != 0;
    _hapticsEnabled = settings.GetInt(HapticsEnabledKey, 1) != 0;
}

void PersistManager::SetSoundsEnabled(bool enabled) {
    // Memory changes first, so the switch works for this session even if saving fails.
    _soundsEnabled = enabled;
    Store(SoundsEnabledKey, enabled);
}

void PersistManager::SetHapticsEnabled(bool enabled) {
    _hapticsEnabled = enabled;
    Store(HapticsEnabledKey, enabled);
}

void PersistManager::Store(const std::string& key, bool enabled) {
    engine::SettingsStore& settings = engine::Services::Settings();
    settings.SetInt(key, enabled ? 1 : 0);
    settings.Save(); // logs its own error when the disk refuses
}

} // namespace PlimsettGame::Managers
