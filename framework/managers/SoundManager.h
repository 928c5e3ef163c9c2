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

// Short gameplay sounds by index (0 is the shot), played as overlapping one-shots; the sounds
// switch mutes them. PlaySound requests closer together than ignoreDuration of game time are
// dropped, whatever they play: it thins out a squad's volley of shots. The game's event sounds
// (hits, coins, purchases, level results) go through PlayEventSound, which keeps the same gap per
// clip, so a coin right after a shot is heard while a burst of coins still plays as one.
class SoundManager final : public Utilities::Singleton<SoundManager> {
public:
    engine::Ref<engine::AudioSource> audioSource;
    // Clip names in the content's audio folder.
    std::vector<std::string> sounds;
    float ignoreDuration = 0.05f;

    void Start() override;

    void PlaySound(int soundIndex);
    void PlayEventSound(int soundIndex);

    float LastTime() const { return _lastTime; }

    static void Declare(engine::TypeBuilder<SoundManager>& type);

private:
    void LoadClips();
    // After the window has passed and the switch allows: plays the clip, or reports a bad index.
    void Play(int soundIndex);

    float _lastTime = 0.0f;
    std::vector<std::shared_ptr<const engine::AudioClip>> _clips;
    // Game time of each clip's last accepted event sound.
    std::vector<float> _lastEventTimes;
    bool _loaded = false;
    bool _warnedIndex = false;
};

} // namespace PlimsettGame::Managers
