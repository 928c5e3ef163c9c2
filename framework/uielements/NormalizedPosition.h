#pragma once

#include "framework/events/FloatReference.h"

namespace PlimsettGame::UIElements {

// Where a value lies within [min, max], as a fraction kept within [0, 1]; 0 for an empty range.
// A reversed range (max below min) runs backwards.
inline float NormalizedPosition(float value, float min, float max) {
    if (min == max) {
        return 0.0f;
    }
    const float position = (value - min) / (max - min);
    return position < 0.0f ? 0.0f : (position > 1.0f ? 1.0f : position);
}

inline float NormalizedPosition(const VariablesReferences::FloatReference& variable,
                                const VariablesReferences::FloatReference& min,
                                const VariablesReferences::FloatReference& max) {
    return NormalizedPosition(variable.Value(), min.Value(), max.Value());
}

} // namespace PlimsettGame::UIElements
