/*
 * Advances the registered Animators from one callback per frame, and keeps what outlives a single
 * Animator: the warnings already given and the storage of destroyed ones. Event handlers can
 * change the list during a run, so additions go to its end and removals leave null entries that
 * are swept out afterwards.
 */
#include "engine/anim/AnimationSystem.h"

#include "engine/anim/Animator.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <utility>

namespace engine {

AnimationSystem::AnimationSystem() {
    _animators.reserve(128);
    _spareStorage.reserve(MaxSpareStorage);
    // The callback captures this, so the destructor has to remove it.
    _system = Runtime::Get().AddSystem(FramePhase::AfterUpdate, FrameOrder, [this] { Run(); });
}

AnimationSystem::~AnimationSystem() {
    Runtime::Get().RemoveSystem(_system);
}

void AnimationSystem::Add(Animator& animator) {
    // A second entry would advance the Animator twice a frame.
    if (std::find(_animators.begin(), _animators.end(), &animator) == _animators.end()) {
        _animators.push_back(&animator);
    }
}

void AnimationSystem::Remove(Animator& animator) {
    const auto found = std::find(_animators.begin(), _animators.end(), &animator);
    if (found == _animators.end()) {
        return;
    }
    if (_running) {
        // Event handlers may disable or destroy animators mid-run: leave a hole, compact after.
        *found = nullptr;
        _removedWhileRunning = true;
    } else {
        _animators.erase(found);
    }
}

bool AnimationSystem::FirstTime(ObjectId owner, AnimatorWarning kind, std::string_view name) {
    for (const Warned& warned : _warned) {
        if (warned.owner == owner && warned.kind == kind && warned.name == name) {
            return false;
        }
    }
    _warned.push_back({owner, kind, std::string(name)});
    return true;
}

void AnimationSystem::KeepStorage(AnimatorStorage&& storage) {
    // When the store is full, the storage is not moved from and stays with the caller.
    if (_spareStorage.size() < MaxSpareStorage) {
        _spareStorage.push_back(std::move(storage));
    }
}

bool AnimationSystem::TakeStorage(AnimatorStorage& into) {
    if (_spareStorage.empty()) {
        return false;
    }
    into = std::move(_spareStorage.back());
    _spareStorage.pop_back();
    return true;
}

void AnimationSystem::Run() {
    const float scaled = Time::DeltaTime();
    // A long stall counts as MaximumDeltaTime at most.
    const float unscaled = Mathf::Clamp(Time::UnscaledDeltaTime(), 0.0f, Time::MaximumDeltaTime());
    _running = true;
    // Animators enabled by an event handler join at the end and start this frame.
    for (size_t i = 0; i < _animators.size(); ++i) {
        if (Animator* animator = _animators[i]) {
            animator->Advance(animator->UpdateMode() == AnimatorUpdateMode::UnscaledTime ? unscaled : scaled);
        }
    }
    _running = false;
    if (_removedWhileRunning) {
        _animators.erase(std::remove(_animators.begin(), _animators.end(), nullptr), _animators.end());
        _removedWhileRunning = false;
    }
}

} // namespace engine
