/*
 * Places and optionally scales an item by how large one side's value is against the gate's total.
 * Alignment works out the target x, derives the scale from that x rather than from the value, and
 * starts tweens of equal length so that both arrive together.
 */
#include "game/gates/AlignmentItem.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "framework/utilities/NumberExtensions.h"

#include <cmath>
#include <string>

namespace Game::Scripts::Gorvane::Gates {

using PlimsettGame::Utilities::Extensions::NumberExtensions;

void AlignmentItem::Declare(engine::TypeBuilder<AlignmentItem>& type) {
    type.Field("ratioGateType", &AlignmentItem::ratioGateType)
        .Field("obj", &AlignmentItem::obj)
        .Field("range", &AlignmentItem::range,
               [](const engine::Vector2& value) {
                   return value.x != value.y ? std::string()
                                             : std::string("the two ends must differ (both are ") +
                                                   std::to_string(value.x) + ")";
               })
        .Field("scaler", &AlignmentItem::scaler)
        .Field("scaleRange", &AlignmentItem::scaleRange);
}

float AlignmentItem::TargetX(float refValue, int maxValue) const {
    // A total of 0 counts as a full gate rather than dividing by it.
    float v = maxValue != 0
                  ? NumberExtensions::Remap(refValue, 0.0f, static_cast<float>(maxValue), range.x, range.y)
                  : range.y;
    // A Personal item's ends swap roles.
    const float low = ratioGateType == RatioGateType::Personal ? range.y : range.x;
    const float high = ratioGateType == RatioGateType::Personal ? range.x : range.y;
    // The clamp needs low <= high, so a Personal item expects range.x >= range.y and other items
    // the reverse. For Personal with range (2, -2), low is -2 and high is 2, and a result of 3
    // becomes 2.
    if (v < low) {
        v = low;
    } else if (v > high) {
        v = high;
    }
    return v;
}

float AlignmentItem::TargetScale(float x) const {
    // Distance from 0 counts, not the sign: with range (0, -4) and scaleRange (0.5, 1), x -4 gives
    // 1. A range such as (-2, 2) has no span.
    const float from = std::fabs(range.x);
    const float to = std::fabs(range.y);
    if (from == to) {
        return scaleRange.y; // no span to measure along: full scale
    }
    const float s = NumberExtensions::Remap(std::fabs(x), from, to, scaleRange.x, scaleRange.y);
    if (s < scaleRange.x) {
        return scaleRange.x;
    }
    return s > scaleRange.y ? scaleRange.y : s;
}

void AlignmentItem::Alignment(float refValue, int maxValue) {
    engine::Transform* moved = obj.Get();
    if (moved == nullptr) {
        return;
    }
    const float v = TargetX(refValue, maxValue);
    // Old tweens go before either new one starts; a kill placed after the scale tween would stop
    // that one too.
    engine::Tweens::Kill(*moved);
    if (scaler) {
        const float s = TargetScale(v);
        engine::Tweens::Scale(*moved, engine::Vector3{s, s, s}, 0.2f).SetEase(engine::Ease::Linear);
    }
    engine::Tweens::LocalMoveX(*moved, v, 0.2f).SetEase(engine::Ease::Linear);
}

} // namespace Game::Scripts::Gorvane::Gates
