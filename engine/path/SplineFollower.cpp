/*
 * Advances a distance along a spline on each update and places the object's transform there.
 * Update turns speed and frame time into a new distance, settles what happens at the ends, then
 * hands over to Apply, which samples the curve and writes the transform. SetSpline and SetPosition
 * end in Apply too, so the transform keeps up with _position. Without a spline the distance is
 * still kept, but nothing moves.
 */
#include "engine/path/SplineFollower.h"

#include "engine/core/Mathf.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeBuilder.h"
#include "engine/path/Spline.h"

#include <cmath>

namespace engine {

void DeclareEnum(EnumBuilder<SplineFollowerEnd>& values) {
    values.Value("Stop", SplineFollowerEnd::Stop).Value("Loop", SplineFollowerEnd::Loop);
}

void SplineFollower::Declare(TypeBuilder<SplineFollower>& type) {
    type.Field("spline", &SplineFollower::_spline)
        .Field("speed", &SplineFollower::_speed)
        .Field("position", &SplineFollower::_position)
        .Field("playing", &SplineFollower::_playing)
        .Field("endBehaviour", &SplineFollower::_end)
        .Field("orientAlongPath", &SplineFollower::_orient)
        .Operation("Play", &SplineFollower::Play)
        .Operation("Pause", &SplineFollower::Pause)
        .Operation("SetSpeed", &SplineFollower::SetSpeed)
        .Operation("SetPosition", &SplineFollower::SetPosition);
}

void SplineFollower::SetSpeed(float speed) {
    if (std::isfinite(speed)) {
        _speed = speed;
    }
}

// The distance travelled carries over to the new curve, fitted to its range. A null spline leaves
// both the distance and the transform as they were.
void SplineFollower::SetSpline(Spline* spline) {
    _spline = spline;
    if (spline != nullptr) {
        _position = spline->Curve().NormalizeDistance(_position);
        Apply();
    }
}

float SplineFollower::Length() const {
    const Spline* spline = _spline.Get();
    return spline != nullptr ? spline->Length() : 0.0f;
}

void SplineFollower::SetPosition(float distance) {
    if (!std::isfinite(distance)) {
        return;
    }
    const Spline* spline = _spline.Get();
    _position = spline != nullptr ? spline->Curve().NormalizeDistance(distance) : std::fmax(distance, 0.0f);
    Apply();
}

// Declare binds _position itself rather than SetPosition, so the stored value is checked and
// fitted to the curve here.
void SplineFollower::Start() {
    SetPosition(std::isfinite(_position) ? _position : 0.0f);
}

void SplineFollower::Update() {
    const Spline* spline = _spline.Get();
    if (!_playing || spline == nullptr) {
        return;
    }
    const float length = spline->Length();
    // The negated comparison turns away a NaN length as well as zero.
    if (!(length > 0.0f) || !std::isfinite(_speed)) {
        return;
    }
    // The spline may have become shorter since the last update, so the old distance is brought
    // into range before the step is added.
    const float previous = Mathf::Clamp(_position, 0.0f, length);
    const float next = previous + _speed * Time::DeltaTime();
    bool reachedEnd = false;
    if (spline->Closed()) {
        _position = Mathf::Repeat(next, length);
    } else if ((_speed > 0.0f && next >= length) || (_speed < 0.0f && next <= 0.0f)) {
        const bool forward = _speed > 0.0f;
        // Arriving counts once: a follower already resting at the end does not report it again.
        reachedEnd = forward ? previous < length : previous > 0.0f;
        // With length 10, position 9.5, speed 2 and a step of 0.5 s, next is 10.5: Loop carries
        // the overshoot on to 0.5, while Stop rests at 10.
        if (_end == SplineFollowerEnd::Loop) {
            _position = Mathf::Repeat(next, length);
            reachedEnd = true;
        } else {
            _position = forward ? length : 0.0f;
            _playing = false;
        }
    } else {
        _position = next;
    }
    Apply();
    // Called last, so the callback sees the new position and a Play or SetPosition it makes is not
    // overwritten.
    if (reachedEnd && _onEndReached) {
        _onEndReached();
    }
}

void SplineFollower::Apply() {
    const Spline* spline = _spline.Get();
    if (spline == nullptr) {
        return;
    }
    const SplineSample sample = spline->Evaluate(_position);
    Transform& transform = GetTransform();
    const Transform* parent = transform.Parent();
    const Vector3 localPosition =
        parent != nullptr ? parent->InverseTransformPoint(sample.position) : sample.position;
    if (!_orient) {
        transform.SetLocalPosition(localPosition);
        return;
    }
    const Quaternion world = Quaternion::LookRotation(sample.tangent, spline->GetTransform().Up());
    // A world rotation is the parent's times the local one, so the parent's inverse goes on the
    // left.
    const Quaternion local = parent != nullptr ? Quaternion::Inverse(parent->Rotation()) * world : world;
    transform.SetLocalPositionAndRotation(localPosition, local);
}

} // namespace engine
