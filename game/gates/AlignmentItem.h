#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector2.h"
#include "engine/data/TypeBuilder.h"
#include "game/gates/GateType.h"

namespace Game::Scripts::Gorvane::Gates {

// A decoration of a ratio gate that slides (and optionally scales) with one side's value.
class AlignmentItem final : public engine::Component {
public:
    RatioGateType ratioGateType = RatioGateType::Team;
    engine::Ref<engine::Transform> obj;
    // The local x of obj at value 0 (x) and at the gate's total (y).
    engine::Vector2 range{0.0f, 1.0f};
    bool scaler = false;
    // The uniform scale at the two ends of range.
    engine::Vector2 scaleRange = engine::Vector2::One();

    void Alignment(float refValue, int maxValue);

    // Where obj goes, and its scale, for a value: the two ends of a tween started by Alignment.
    float TargetX(float refValue, int maxValue) const;
    float TargetScale(float x) const;

    static void Declare(engine::TypeBuilder<AlignmentItem>& type);
};

} // namespace Game::Scripts::Gorvane::Gates
