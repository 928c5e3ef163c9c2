#pragma once

#include "engine/tween/Ease.h"

namespace engine {

// Evaluates the standard ease shapes on normalised time.
class Easing {
public:
    // Progress at `t`, clamped into [0, 1]: 0 at 0 and exactly 1 at 1 for every shape; back and
    // elastic shapes leave [0, 1] in between.
    static float Evaluate(Ease ease, float t);
};

} // namespace engine
