#pragma once

#include "engine/data/TypeBuilder.h"
#include "framework/core/Singleton.h"

#include <string>

namespace PlimsettGame::Managers {

// The player's two switches, sounds and haptics, kept in the settings store as 1 or 0 (a
// missing entry is on). Every change is saved at once, so a switch survives a crash right after.
class PersistManager final : public Utilities::Singleton<PersistManager> {
public:
    static inline const std::string SoundsEnabledKey = "SoundsEnabled";
    static inline const std::string HapticsEnabledKey = "HapticsEnabled";

    void Start() override;

    bool SoundsEnabled() const { return _soundsEnabled; }
    void SetSoundsEnabled(bool enabled);
    bool HapticsEnabled() const { return _hapticsEnabled; }
    void SetHapticsEnabled(bool enabled);

    static void Declare(engine::TypeBuilder<PersistManager>& type);

private:
    static void Store(const std::string& key, bool enabled);

    bool _soundsEnabled = true;
    bool _hapticsEnabled = true;
};

} // namespace PlimsettGame::Managers
