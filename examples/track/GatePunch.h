#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Sequence.h"

namespace engine {
class Transform;
}

namespace examples {

// Punches the gate's scale with a two-step tween sequence when the squad runs through it, and
// arms itself again once the squad is back behind it (the track loops).
class GatePunch final : public engine::Component {
public:
    void Bind(engine::Transform& squad);
    void Update() override;

    static constexpr float PunchScale = 1.18f;
    static constexpr float GrowSeconds = 0.08f;
    static constexpr float SettleSeconds = 0.35f;

private:
    void Punch();

    engine::Ref<engine::Transform> _squad;
    engine::Sequence _punch;
    bool _passed = false;
};

} // namespace examples
