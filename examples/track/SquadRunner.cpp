/*
 * Drag events only add to _steer; Update turns the sum into a target _x, eases the squad towards
 * it, advances it and then places the camera from the new position.
 */
#include "examples/track/SquadRunner.h"

#include "engine/camera/Camera.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/DragGesture.h"

namespace examples {

void SquadRunner::Bind(engine::DragGesture& gesture, engine::Camera& camera) {
    _camera = &camera;
    // Several drags may arrive between two updates, so they add up: 100 units of drag steer by
    // 1.2.
    gesture.AddDragListener([this](engine::Vector2 delta) { _steer += delta.x * 0.012f; });
}

void SquadRunner::Update() {
    engine::Transform& transform = GetTransform();
    engine::Vector3 position = transform.Position();
    _x = engine::Mathf::Clamp(_x + _steer, -HalfWidth, HalfWidth);
    _steer = 0.0f;
    // Covers a quarter of the remaining gap per update: from 0 towards 3 it goes to 0.75, then
    // 1.31.
    position.x = engine::Mathf::Lerp(position.x, _x, 0.25f);
    position.z += Speed * engine::Time::DeltaTime();
    if (position.z > TrackLength) {
        position.z = 0.0f;
    }
    transform.SetPosition(position);
    if (_camera != nullptr) {
        engine::Transform& eye = _camera->GetTransform();
        // Following half of the sideways movement keeps the road nearly centred while the squad
        // visibly shifts.
        eye.SetPosition({position.x * 0.5f, 9.0f, position.z - 10.0f});
        eye.LookAt(engine::Vector3{position.x * 0.5f, 0.0f, position.z + 7.0f});
    }
}

} // namespace examples
