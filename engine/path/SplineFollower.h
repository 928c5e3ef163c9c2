#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <functional>

namespace engine {

class Spline;
template <typename T>
class TypeBuilder;
template <typename E>
class EnumBuilder;

// What a follower does on reaching an end of an open path (closed paths simply wrap).
enum class SplineFollowerEnd {
    Stop, // stays at the end and pauses
    Loop, // jumps to the other end and runs on
};
void DeclareEnum(EnumBuilder<SplineFollowerEnd>& values);

// Moves its own transform along a Spline on another object at a speed in the spline's length units
// per second, on scaled time. The transform is set in its parent's space, so it sits exactly on the
// path in the world whatever its parent; it faces along the path unless orientation is switched off.
class SplineFollower final : public Component {
public:
    static void Declare(TypeBuilder<SplineFollower>& type);

    void SetSpline(Spline* spline);
    Spline* GetSpline() const { return _spline.Get(); }

    void Play() { _playing = true; }
    void Pause() { _playing = false; }
    bool IsPlaying() const { return _playing; }

    // Length units per second; negative runs toward the start.
    float Speed() const { return _speed; }
    void SetSpeed(float speed);

    // Distance from the start of the path. Setting it moves the transform at once; open paths
    // clamp it to [0, Length], closed ones wrap it.
    float Position() const { return _position; }
    void SetPosition(float distance);
    // The spline's total length; 0 without a spline.
    float Length() const;

    SplineFollowerEnd EndBehaviour() const { return _end; }
    void SetEndBehaviour(SplineFollowerEnd end) { _end = end; }
    bool OrientsAlongPath() const { return _orient; }
    void SetOrientsAlongPath(bool orient) { _orient = orient; }

    // Runs when the follower arrives at an end of an open path in its direction of travel (the
    // end for a positive speed, the start for a negative one), and on every wrap when looping.
    void SetOnEndReached(std::function<void()> callback) { _onEndReached = std::move(callback); }

    // Puts the transform on the path at the current position.
    void Apply();

    void Start() override;
    void Update() override;

private:
    // Authored.
    Ref<Spline> _spline;
    float _speed = 1.0f;
    float _position = 0.0f;
    bool _playing = true;
    SplineFollowerEnd _end = SplineFollowerEnd::Stop;
    bool _orient = true;

    std::function<void()> _onEndReached;
};

} // namespace engine
