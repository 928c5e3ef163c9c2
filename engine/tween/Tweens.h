#pragma once

#include "engine/core/Object.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"
#include "engine/tween/Ease.h"
#include "engine/tween/RotateMode.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenCallback.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/TweenValueTraits.h"

#include <type_traits>
#include <utility>

namespace engine {

class Transform;

// The value a getter returns: float, Vector2, Vector3, Color or Quaternion.
template <typename Getter>
using TweenValueOf = std::decay_t<std::invoke_result_t<Getter&>>;

// Starting and stopping tweens, sequences and delayed calls.
//
// A tween interpolates a value from what its getter returns when it starts (after its delay) to an
// end value over a duration, writing it through its setter after every update. Tweens run on
// scaled game time unless SetRealTime; with no SetEase they use DefaultEase(), OutQuad. A duration
// of 0 applies the end value at the next tween update, not inside the call. Tweens advance once a
// frame after update hooks; ones started during the tween update begin in the next frame.
//
// Modules add their own one-line shortcuts on top of To, with the object that owns the value as
// target so that the tween stops by itself once that object is destroyed:
//     Tween FadeTo(Renderer& renderer, float alpha, float duration) {
//         Renderer* r = &renderer;
//         return Tweens::To(renderer, [r] { return r->GetMaterial().Color().a; },
//                           [r](float a) { r->GetMaterial().SetAlpha(a); }, alpha, duration);
//     }
// Getters and setters capture at most TweenCallbackCapacity bytes (a few pointers); they only read
// and write the value and must not start or kill tweens.
class Tweens {
public:
    static Ease DefaultEase();
    // For tweens made afterwards; the runtime's reset restores OutQuad.
    static void SetDefaultEase(Ease ease);

    // A value tween without a target: it runs until it completes or is killed, so whatever the
    // getter and setter touch must outlive it.
    template <typename Getter, typename Setter>
    static Tween To(Getter getter, Setter setter, const TweenValueOf<Getter>& end, float duration) {
        return Make(ObjectId{}, std::move(getter), std::move(setter), end, duration);
    }
    // A value tween of `target`: stops untouched once the target is destroyed; Kill(target) finds it.
    template <typename Getter, typename Setter>
    static Tween To(const Object& target, Getter getter, Setter setter, const TweenValueOf<Getter>& end,
                    float duration) {
        return Make(target.Id(), std::move(getter), std::move(setter), end, duration);
    }
    template <typename Getter, typename Setter>
    static Tween To(ObjectId target, Getter getter, Setter setter, const TweenValueOf<Getter>& end,
                    float duration) {
        return Make(target, std::move(getter), std::move(setter), end, duration);
    }

    // Transform shortcuts; the transform is the target.
    static Tween Move(Transform& transform, const Vector3& end, float duration);
    static Tween LocalMove(Transform& transform, const Vector3& end, float duration);
    static Tween MoveX(Transform& transform, float end, float duration);
    static Tween MoveY(Transform& transform, float end, float duration);
    static Tween MoveZ(Transform& transform, float end, float duration);
    static Tween LocalMoveX(Transform& transform, float end, float duration);
    static Tween LocalMoveY(Transform& transform, float end, float duration);
    static Tween LocalMoveZ(Transform& transform, float end, float duration);
    // To Euler angles in degrees, by the shortest way unless RotateMode::Euler.
    static Tween Rotate(Transform& transform, const Vector3& endEuler, float duration,
                        RotateMode mode = RotateMode::Shortest);
    static Tween Rotate(Transform& transform, const Quaternion& end, float duration);
    static Tween LocalRotate(Transform& transform, const Vector3& endEuler, float duration,
                             RotateMode mode = RotateMode::Shortest);
    static Tween LocalRotate(Transform& transform, const Quaternion& end, float duration);
    // Local scale.
    static Tween Scale(Transform& transform, const Vector3& end, float duration);
    static Tween Scale(Transform& transform, float uniformEnd, float duration);
    static Tween ScaleX(Transform& transform, float end, float duration);
    static Tween ScaleY(Transform& transform, float end, float duration);
    static Tween ScaleZ(Transform& transform, float end, float duration);

    static Sequence CreateSequence();

    // Calls `callback` after `delay` seconds of scaled time (SetRealTime for real time); Kill stops
    // it, Kill(true) calls it now. With a delay of 0 it runs at the next tween update.
    static Tween DelayedCall(float delay, TweenCallback callback);

    // Every tween, sequence and delayed call whose target is `target` (a sequence counts when any
    // of its members targets it); returns how many. Only exact targets match: a game object's
    // tweens are not its transform's.
    static int Kill(const Object& target, bool complete = false);
    static int Kill(ObjectId target, bool complete = false);
    static int KillAll(bool complete = false);
    static bool IsTweening(const Object& target);
    static int ActiveCount();

private:
    static Tween RefuseMissingAccess();

    template <typename Getter, typename Setter, typename T = TweenValueOf<Getter>>
    static Tween Make(ObjectId target, Getter&& getter, Setter&& setter, const T& end, float duration) {
        using Traits = TweenValueTraits<T>;
        if (detail::IsEmptyCallable(getter) || detail::IsEmptyCallable(setter)) {
            return RefuseMissingAccess();
        }
        float endValues[4] = {};
        Traits::Write(end, endValues);
        return Tween(TweenSystem::Get().CreateValue(
            target, Traits::Components, Traits::Spherical, endValues, duration,
            TweenGetter([get = std::move(getter)](float* out) mutable { Traits::Write(get(), out); }),
            TweenSetter([set = std::move(setter)](const float* in) mutable { set(Traits::Read(in)); })));
    }
};

} // namespace engine
