#pragma once

#include "engine/core/Component.h"

namespace engine {
class Camera;
class DragGesture;
} // namespace engine

namespace examples {

// Runs the squad down the track, steers it sideways by the drag gesture, and keeps the
// camera behind it.
class SquadRunner final : public engine::Component {
public:
    void Bind(engine::DragGesture& gesture, engine::Camera& camera);
    void Update() override;

    static constexpr float Speed = 6.0f;
    static constexpr float TrackLength = 150.0f;
    static constexpr float HalfWidth = 3.0f;

private:
    engine::Camera* _camera = nullptr;
    float _steer = 0.0f;
    float _x = 0.0f;
};

} // namespace examples
