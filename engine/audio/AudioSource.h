#pragma once

#include "engine/audio/VoiceMixer.h"
#include "engine/core/Component.h"

#include <memory>
#include <string>

namespace engine {

class AudioClip;
template <typename T>
class TypeBuilder;

// Plays clips on a scene object: one main sound (Play, Stop, optionally looping) and any number
// of one-shots that overlap it and each other. Its sounds go to the mixer group `outputGroup`
// (the master group when empty or unknown) and stop when the source is disabled or destroyed.
// Authored data names the main clip (clipName); it is looked up in the clip library on Play.
class AudioSource final : public Component {
public:
    std::shared_ptr<const AudioClip> clip;
    std::string clipName;
    std::string outputGroup;
    bool loop = false;
    bool playOnAwake = false;

    float Volume() const { return _volume; }
    void SetVolume(float volume);
    float Pitch() const { return _pitch; }
    void SetPitch(float pitch);
    bool Mute() const { return _mute; }
    void SetMute(bool mute);

    // Starts `clip` from its beginning, replacing the main sound if it plays.
    void Play();
    void Stop();
    // Whether the main sound plays.
    bool IsPlaying() const;
    // Plays `oneShot` once at Volume() x volumeScale; it does not touch the main sound.
    void PlayOneShot(const std::shared_ptr<const AudioClip>& oneShot, float volumeScale = 1.0f);

    void OnEnable() override;
    void OnDisable() override;

    // Authored fields and operations (see TypeBuilder.h).
    static void Declare(TypeBuilder<AudioSource>& type);

private:
    int Group() const;
    float EffectiveVolume(float scale) const;

    float _volume = 1.0f;
    float _pitch = 1.0f;
    bool _mute = false;
    VoiceId _main;
};

} // namespace engine
