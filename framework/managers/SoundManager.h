#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/data/TypeBuilder.h"
#include "framework/core/Singleton.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class AudioClip;
}

namespace PlimsettGame::Managers {

// Short gameplay sounds by index (0 is the shot), played as overlapping one-shots. Requests
// closer together than ignoreDuration of game time are dropped; the sounds switch mutes them.
class SoundManager final : public Utilities::Singleton<SoundManager> {
public:
    engine::Ref<engine::AudioSource> audioSource;
    // Clip names in the content's audio folder.
    std::vector<std::string> sounds;
    float ignoreDuration = 0.05f;

    void Start() override;

    void PlaySound(int soundIndex);

    float LastTime() const { return _lastTime; }

    static void Declare(engine::TypeBuilder<SoundManager>& type);

private:
    void LoadClips();

    float _lastTime = 0.0f;
    std::vector<std::shared_ptr<const engine::AudioClip>> _clips;
    bool _loaded = false;
    bool _warnedIndex = false;
};

} // namespace PlimsettGame::Managers
