/*
 * Resolves the clip names to clips once and plays them by index through one audio source. A
 * request first passes the time gap of its entry method, then reaches Play, which checks the sound
 * setting, loads if needed and validates the index. The gap is stamped before those checks, so a
 * muted or invalid PlaySound request still uses up the window.
 */
#include "framework/managers/SoundManager.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/TypeName.h"
#include "framework/managers/PersistManager.h"

#include <limits>

namespace PlimsettGame::Managers {

namespace {
// Frame times add up in floating point; a gap meant to equal the window may fall a hair short.
constexpr float GapTolerance = 1e-4f;
} // namespace

void SoundManager::Declare(engine::TypeBuilder<SoundManager>& type) {
    Utilities::Singleton<SoundManager>::Declare(type);
    type.Field("audioSource", &SoundManager::audioSource)
        .Field("sounds", &SoundManager::sounds)
        .Field("ignoreDuration", &SoundManager::ignoreDuration)
        .Operation("PlaySound", &SoundManager::PlaySound)
        .Operation("PlayEventSound", &SoundManager::PlayEventSound);
}

void SoundManager::Start() {
    // Counting from now means a PlaySound within ignoreDuration of Start is dropped, while event
    // sounds have no such initial wait.
    _lastTime = static_cast<float>(engine::Time::TimeSinceStart());
    LoadClips();
}

// Clips are looked up once, so a shot several times a second costs no name search.
void SoundManager::LoadClips() {
    if (_loaded) {
        return;
    }
    _loaded = true;
    engine::AudioClipLibrary& library = engine::AudioSystem::Get().Clips();
    _clips.clear();
    _clips.reserve(sounds.size());
    for (const std::string& name : sounds) {
        // Every name takes a slot, so an index into sounds is also the index of its clip.
        _clips.push_back(library.Find(name)); // a missing clip is reported by the library, once
    }
    // The lowest float makes the first gap enormous, so each clip's first event sound passes.
    _lastEventTimes.assign(sounds.size(), std::numeric_limits<float>::lowest());
    if (audioSource.Get() == nullptr) {
        audioSource = GetGameObject().GetComponent<engine::AudioSource>();
    }
    if (audioSource.Get() == nullptr) {
        audioSource = GetGameObject().AddComponent<engine::AudioSource>();
    }
}

void SoundManager::PlaySound(int soundIndex) {
    const float now = static_cast<float>(engine::Time::TimeSinceStart());
    // With a window of 0.05, a gap of 0.04995 passes (0.05005 after the tolerance) and 0.03 is
    // dropped. A dropped request leaves _lastTime alone, so a steady stream still plays once per
    // window.
    if (now - _lastTime + GapTolerance < ignoreDuration) {
        return;
    }
    _lastTime = now;
    Play(soundIndex);
}

void SoundManager::PlayEventSound(int soundIndex) {
    // _lastEventTimes is empty until loading, so loading after the range test would let an early
    // request skip the gap.
    LoadClips();
    // An index out of range skips the gap and goes on to Play, which handles it.
    if (soundIndex >= 0 && soundIndex < static_cast<int>(_lastEventTimes.size())) {
        float& last = _lastEventTimes[static_cast<size_t>(soundIndex)];
        const float now = static_cast<float>(engine::Time::TimeSinceStart());
        if (now - last + GapTolerance < ignoreDuration) {
            return;
        }
        last = now;
    }
    Play(soundIndex);
}

void SoundManager::Play(int soundIndex) {
    if (!PersistManager::Instance()->SoundsEnabled()) {
        return;
    }
    LoadClips();
    if (soundIndex < 0 || soundIndex >= static_cast<int>(_clips.size())) {
        if (!_warnedIndex) {
            _warnedIndex = true; // once: the same caller would repeat it every shot
            engine::Log::Error(engine::TypeNameOf<SoundManager>(),
                               "No sound " + std::to_string(soundIndex) + " (there are " +
                                   std::to_string(_clips.size()) + "); nothing plays");
        }
        return;
    }
    engine::AudioSource* source = audioSource.Get();
    const std::shared_ptr<const engine::AudioClip>& clip = _clips[static_cast<size_t>(soundIndex)];
    if (source != nullptr && clip != nullptr) {
        source->PlayOneShot(clip);
    }
}

} // namespace PlimsettGame::Managers
