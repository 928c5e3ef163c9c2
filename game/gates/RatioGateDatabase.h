#pragma once

#include "engine/core/Vector2.h"
#include "engine/data/DataAsset.h"
#include "engine/data/TypeBuilder.h"

#include <tuple>
#include <vector>

namespace Game::Scripts::Gorvane::Gates {

// One band of squad total damage, x <= damage < y, and the ratio gate it sizes.
struct RatioGateInfo {
    engine::Vector2 damageRange;
    int maxValue = 100;
    float fireRateMultiply = 1.0f;
    float rangeMultiply = 1.0f;

    static void Declare(engine::TypeBuilder<RatioGateInfo>& type);
};

// The table every ratio gate sizes itself from at level start, so a stronger squad meets bigger
// gates.
class RatioGateDatabase final : public engine::DataAsset {
public:
    std::vector<RatioGateInfo> ratioGateInfos;

    // (maxValue, fireRateMultiply, rangeMultiply) of the first band holding the damage, else of
    // the last band. An empty table (refused by the content check) gives a total of 100 that
    // changes nothing.
    std::tuple<int, float, float> GetRateGateInfo(float damage) const;

    static void Declare(engine::TypeBuilder<RatioGateDatabase>& type);
};

} // namespace Game::Scripts::Gorvane::Gates
