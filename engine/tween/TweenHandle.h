#pragma once

#include "engine/core/AnimationCurve.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenCallback.h"
#include "engine/tween/TweenId.h"
#include "engine/tween/TweenSystem.h"

#include <utility>

namespace engine {

// What Tween and Sequence handles share. A handle is a generation-checked id: it is cheap to copy
// and safe to keep after its tween ended (every call is then a no-op and IsActive is false), even
// once the pooled slot serves another tween. Settings return the handle, so calls chain:
//     Tweens::LocalMoveX(transform, 2.0f, 0.25f).SetEase(Ease::Linear).OnComplete([this] { Next(); });
template <typename Self>
class TweenHandle {
public:
    TweenId Id() const { return _id; }
    // True from creation until the tween completes or is killed (also while its own completion
    // callback runs).
    bool IsActive() const {
        const TweenSystem* system = TweenSystem::Find();
        return system != nullptr && system->IsActive(_id);
    }
    explicit operator bool() const { return IsActive(); }
    // Seconds of play without the delay; a sequence's span on its timeline.
    float Duration() const {
        const TweenSystem* system = TweenSystem::Find();
        return system != nullptr ? system->Duration(_id) : 0.0f;
    }

    Self SetEase(Ease ease) const {
        return Forward([&](TweenSystem& system) { system.SetEase(_id, ease); });
    }
    // An authored curve over normalised time 0..1; its value is the progress (1 lands on the end).
    Self SetEase(const AnimationCurve& curve) const {
        return Forward([&](TweenSystem& system) { system.SetEase(_id, curve); });
    }
    // Seconds before the tween starts and reads its start value. Only before its first update and
    // before it joins a sequence (where it delays the member's place on the timeline).
    Self SetDelay(float seconds) const {
        return Forward([&](TweenSystem& system) { system.SetDelay(_id, seconds); });
    }
    // Real (unscaled) time keeps running while the time scale is 0. Sequence members follow their
    // sequence's clock.
    Self SetRealTime(bool realTime = true) const {
        return Forward([&](TweenSystem& system) { system.SetRealTime(_id, realTime); });
    }
    // Once the target is destroyed the tween stops at its next update without touching anything
    // and without callbacks; Tweens::Kill(target) finds it. Give one to every delayed call or
    // sequence whose callbacks use an object that may be destroyed first.
    Self SetTarget(const Object& target) const { return SetTarget(target.Id()); }
    Self SetTarget(ObjectId target) const {
        return Forward([&](TweenSystem& system) { system.SetTarget(_id, target); });
    }
    // After the delay, once the start value has been read.
    Self OnStart(TweenCallback callback) const {
        return Forward([&](TweenSystem& system) { system.SetOnStart(_id, std::move(callback)); });
    }
    // After every application of the value, the last one included.
    Self OnUpdate(TweenCallback callback) const {
        return Forward([&](TweenSystem& system) { system.SetOnUpdate(_id, std::move(callback)); });
    }
    // Once, when the tween reaches its end or is killed with completion.
    Self OnComplete(TweenCallback callback) const {
        return Forward([&](TweenSystem& system) { system.SetOnComplete(_id, std::move(callback)); });
    }

    // Without completing: stops where it is and runs no callback. With completing: jumps to the end
    // value now and runs the completion callback. Killing a member kills its whole sequence.
    void Kill(bool complete = false) const {
        if (TweenSystem* system = TweenSystem::Find()) {
            system->Kill(_id, complete);
        }
    }
    void Complete() const { Kill(true); }

    bool operator==(const TweenHandle& other) const { return _id == other._id; }

protected:
    constexpr TweenHandle() = default;
    explicit constexpr TweenHandle(TweenId id) : _id(id) {}

    template <typename Change>
    Self Forward(Change&& change) const {
        if (TweenSystem* system = TweenSystem::Find()) {
            change(*system);
        }
        return static_cast<const Self&>(*this);
    }

    TweenId _id;
};

} // namespace engine
