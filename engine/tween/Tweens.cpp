/*
 * Builds the ready-made transform tweens and forwards the rest of the facade to TweenSystem. Each
 * shortcut goes through Whole, Axis, Turn or TurnEuler, which pairs a getter with a setter and
 * passes both to Tweens::To with the transform as target. Calls that make something or touch the
 * default ease use TweenSystem::Get, while kills and queries use Find, so that asking about tweens
 * does not bring the service into being.
 */
#include "engine/tween/Tweens.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

// One axis of a transform's position or local scale, leaving the other axes as they are at each
// update so that tweens of different axes of one transform combine.
enum class Channel { Position, LocalPosition, LocalScale };

Vector3 Read(const Transform& transform, Channel channel) {
    switch (channel) {
    case Channel::Position:
        return transform.Position();
    case Channel::LocalPosition:
        return transform.LocalPosition();
    case Channel::LocalScale:
        return transform.LocalScale();
    }
    // Reached only when channel holds a value outside the enum; every named channel has returned
    // by then.
    return {};
}

void Write(Transform& transform, Channel channel, const Vector3& value) {
    switch (channel) {
    case Channel::Position:
        transform.SetPosition(value);
        break;
    case Channel::LocalPosition:
        transform.SetLocalPosition(value);
        break;
    case Channel::LocalScale:
        transform.SetLocalScale(value);
        break;
    }
}

// The lambdas capture a raw pointer, so the transform must be alive whenever they run. Making it
// the target ensures that, because a tween stops untouched once its target is destroyed. The other
// helpers here rely on the same rule.
Tween Whole(Transform& transform, Channel channel, const Vector3& end, float duration) {
    Transform* t = &transform;
    return Tweens::To(
        transform, [t, channel] { return Read(*t, channel); },
        [t, channel](const Vector3& value) { Write(*t, channel, value); }, end, duration);
}

Tween Axis(Transform& transform, Channel channel, int axis, float end, float duration) {
    Transform* t = &transform;
    return Tweens::To(
        transform, [t, channel, axis] { return Read(*t, channel)[axis]; },
        [t, channel, axis](float value) {
            // Reading the vector afresh on each call is what lets axes combine. With the transform
            // at (0, 2, 3), a MoveX that reaches 5 writes (5, 2, 3), and if a MoveY has meanwhile
            // raised y to 4, it writes (5, 4, 3) instead of putting the old y back.
            Vector3 current = Read(*t, channel);
            current[axis] = value;
            Write(*t, channel, current);
        },
        end, duration);
}

// The getter returns a Quaternion, so the traits choose interpolation on the sphere. Whether local
// or world rotation is driven is settled when the tween is made, not at each update.
Tween Turn(Transform& transform, bool local, const Quaternion& end, float duration) {
    Transform* t = &transform;
    if (local) {
        return Tweens::To(
            transform, [t] { return t->LocalRotation(); },
            [t](const Quaternion& q) { t->SetLocalRotation(q); }, end, duration);
    }
    return Tweens::To(
        transform, [t] { return t->Rotation(); }, [t](const Quaternion& q) { t->SetRotation(q); }, end,
        duration);
}

// The getter returns a Vector3, so the three angles are interpolated as separate numbers. From a y
// angle of 0 to an end of 360 the transform makes a full turn, whereas Turn would find the same
// orientation at both ends.
Tween TurnEuler(Transform& transform, bool local, const Vector3& endEuler, float duration) {
    Transform* t = &transform;
    if (local) {
        return Tweens::To(
            transform, [t] { return t->LocalEulerAngles(); },
            [t](const Vector3& angles) { t->SetLocalEulerAngles(angles); }, endEuler, duration);
    }
    return Tweens::To(
        transform, [t] { return t->EulerAngles(); },
        [t](const Vector3& angles) { t->SetEulerAngles(angles); }, endEuler, duration);
}

} // namespace

Ease Tweens::DefaultEase() {
    return TweenSystem::Get().DefaultEase();
}

void Tweens::SetDefaultEase(Ease ease) {
    TweenSystem::Get().SetDefaultEase(ease);
}

// Make comes here when the getter or setter is an empty callable, before any node is created, so
// the caller gets a default handle that carries no id from the system.
Tween Tweens::RefuseMissingAccess() {
    Log::Warning("engine.Tweens", "A value tween needs a getter and a setter; nothing is tweened.");
    return Tween{};
}

Tween Tweens::Move(Transform& transform, const Vector3& end, float duration) {
    return Whole(transform, Channel::Position, end, duration);
}
Tween Tweens::LocalMove(Transform& transform, const Vector3& end, float duration) {
    return Whole(transform, Channel::LocalPosition, end, duration);
}
// The number given to Axis is the index into the vector: 0 for x, 1 for y and 2 for z.
Tween Tweens::MoveX(Transform& transform, float end, float duration) {
    return Axis(transform, Channel::Position, 0, end, duration);
}
Tween Tweens::MoveY(Transform& transform, float end, float duration) {
    return Axis(transform, Channel::Position, 1, end, duration);
}
Tween Tweens::MoveZ(Transform& transform, float end, float duration) {
    return Axis(transform, Channel::Position, 2, end, duration);
}
Tween Tweens::LocalMoveX(Transform& transform, float end, float duration) {
    return Axis(transform, Channel::LocalPosition, 0, end, duration);
}
Tween Tweens::LocalMoveY(Transform& transform, float end, float duration) {
    return Axis(transform, Channel::LocalPosition, 1, end, duration);
}
Tween Tweens::LocalMoveZ(Transform& transform, float end, float duration) {
    return Axis(transform, Channel::LocalPosition, 2, end, duration);
}

// Euler mode keeps the angles as given, whole turns included. Any other mode converts them to a
// quaternion first, which drops whole turns, so 370 degrees ends up as a turn to 10.
Tween Tweens::Rotate(Transform& transform, const Vector3& endEuler, float duration, RotateMode mode) {
    return mode == RotateMode::Euler ? TurnEuler(transform, false, endEuler, duration)
                                     : Turn(transform, false, Quaternion::Euler(endEuler), duration);
}
// Interpolating on the sphere needs unit quaternions, so the end is brought to length 1 first: (0,
// 0, 0, 2) becomes (0, 0, 0, 1).
Tween Tweens::Rotate(Transform& transform, const Quaternion& end, float duration) {
    return Turn(transform, false, end.Normalized(), duration);
}
Tween Tweens::LocalRotate(Transform& transform, const Vector3& endEuler, float duration, RotateMode mode) {
    return mode == RotateMode::Euler ? TurnEuler(transform, true, endEuler, duration)
                                     : Turn(transform, true, Quaternion::Euler(endEuler), duration);
}
Tween Tweens::LocalRotate(Transform& transform, const Quaternion& end, float duration) {
    return Turn(transform, true, end.Normalized(), duration);
}

Tween Tweens::Scale(Transform& transform, const Vector3& end, float duration) {
    return Whole(transform, Channel::LocalScale, end, duration);
}
// Each axis still starts from its own current value. A scale of (1, 2, 4) sent to 2 therefore
// becomes uniform only when the tween ends.
Tween Tweens::Scale(Transform& transform, float uniformEnd, float duration) {
    return Whole(transform, Channel::LocalScale, Vector3{uniformEnd, uniformEnd, uniformEnd}, duration);
}
Tween Tweens::ScaleX(Transform& transform, float end, float duration) {
    return Axis(transform, Channel::LocalScale, 0, end, duration);
}
Tween Tweens::ScaleY(Transform& transform, float end, float duration) {
    return Axis(transform, Channel::LocalScale, 1, end, duration);
}
Tween Tweens::ScaleZ(Transform& transform, float end, float duration) {
    return Axis(transform, Channel::LocalScale, 2, end, duration);
}

Sequence Tweens::CreateSequence() {
    return Sequence(TweenSystem::Get().CreateSequence());
}

Tween Tweens::DelayedCall(float delay, TweenCallback callback) {
    return Tween(TweenSystem::Get().CreateCallback(delay, std::move(callback)));
}

int Tweens::Kill(const Object& target, bool complete) {
    return Kill(target.Id(), complete);
}

// Without a service there are no tweens to kill, so the count is 0. Taking an id also lets a
// caller that holds only the id, not the object, stop its tweens.
int Tweens::Kill(ObjectId target, bool complete) {
    TweenSystem* system = TweenSystem::Find();
    return system != nullptr ? system->KillTarget(target, complete) : 0;
}

int Tweens::KillAll(bool complete) {
    TweenSystem* system = TweenSystem::Find();
    return system != nullptr ? system->KillAll(complete) : 0;
}

// The null test comes first, so the target is looked up only when a service exists.
bool Tweens::IsTweening(const Object& target) {
    const TweenSystem* system = TweenSystem::Find();
    return system != nullptr && system->IsTweening(target.Id());
}

// Members of a sequence are not counted separately: one sequence holding three tweens gives 1.
int Tweens::ActiveCount() {
    const TweenSystem* system = TweenSystem::Find();
    return system != nullptr ? system->ActiveCount() : 0;
}

} // namespace engine
