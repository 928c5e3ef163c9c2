#pragma once

#include "engine/data/DataAsset.h"
#include "engine/data/TypeBuilder.h"

namespace Game::Scripts::Gorvane {

// The price curve of one upgrade track: a base price, a linear growth per step and a weighted
// triangular growth, closed after maxStepCount steps (-1: never).
class EconomyItem final : public engine::DataAsset {
public:
    int baseValue = 0;
    int increment = 0;
    float expoRatio = 0.0f;
    int maxStepCount = -1;

    // The price of step `index` (0 = the first step bought).
    float CalculatePrice(int index) const;
    // The same price as a whole amount of Dollars. Endless tracks grow past what an int holds,
    // so it is computed wide and capped at the largest int; a negative step counts as step 0 and
    // a price never goes below 0.
    int CalculatePriceAmount(int index) const;
    // The track is closed at this step.
    bool IsMaxStep(int step) const { return maxStepCount != -1 && step >= maxStepCount; }

    static void Declare(engine::TypeBuilder<EconomyItem>& type);
};

} // namespace Game::Scripts::Gorvane
