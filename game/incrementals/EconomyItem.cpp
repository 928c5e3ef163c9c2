/*
 * Computes what an upgrade step costs from the four authored numbers of a track. The whole-number
 * price is the real calculation and the float price is only a conversion of it.
 */
#include "game/incrementals/EconomyItem.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace Game::Scripts::Gorvane {

void EconomyItem::Declare(engine::TypeBuilder<EconomyItem>& type) {
    type.Field("baseValue", &EconomyItem::baseValue)
        .Field("increment", &EconomyItem::increment)
        .Field("expoRatio", &EconomyItem::expoRatio)
        .Field("maxStepCount", &EconomyItem::maxStepCount);
}

// With baseValue 10, increment 5 and expoRatio 0.5, index 3 gives triangular 6 and linear 25, so
// 0.5 * 6 + 25 = 28.
int EconomyItem::CalculatePriceAmount(int index) const {
    const int64_t step = index > 0 ? index : 0;
    // 1. The triangular term; 2. the linear term; 3. both, rounded down.
    const int64_t triangular = step * (step + 1) / 2;
    const int64_t linear = static_cast<int64_t>(baseValue) + static_cast<int64_t>(increment) * step;
    const double price = std::floor(static_cast<double>(expoRatio) * static_cast<double>(triangular) +
                                    static_cast<double>(linear));
    // Converting a double outside the int range is undefined, so both limits are tested before the
    // cast.
    constexpr double Largest = static_cast<double>(std::numeric_limits<int>::max());
    if (!(price > 0.0)) {
        return 0; // also a NaN from a broken ratio
    }
    return price >= Largest ? std::numeric_limits<int>::max() : static_cast<int>(price);
}

float EconomyItem::CalculatePrice(int index) const {
    return static_cast<float>(CalculatePriceAmount(index));
}

} // namespace Game::Scripts::Gorvane
