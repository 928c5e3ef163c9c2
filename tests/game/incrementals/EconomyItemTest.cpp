/*
 * Checks the price curve of an upgrade track, its limits and its closing step. The price at step n
 * is the base value, plus the increment times n, plus the weight times the triangular number n(n +
 * 1)/2, kept between 0 and the largest int.
 */
#include "game/incrementals/EconomyItem.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

namespace {

using Game::Scripts::Gorvane::EconomyItem;

// Leaves the track endless unless a maximum is given, since -1 means no maximum.
std::unique_ptr<EconomyItem> MakeCurve(int baseValue, int increment, float expoRatio, int maxStepCount = -1) {
    auto item = std::make_unique<EconomyItem>();
    item->baseValue = baseValue;
    item->increment = increment;
    item->expoRatio = expoRatio;
    item->maxStepCount = maxStepCount;
    return item;
}

TEST(EconomyItemTest, PricesGrowByALinearAndATriangularTerm) {
    const auto itemHolder = MakeCurve(100, 50, 10.0f);
    const EconomyItem& item = *itemHolder;
    // Step 3, for example, is 100 + 50 x 3 + 10 x 6 = 310.
    const int expected[] = {100, 160, 230, 310, 400};
    for (int step = 0; step < 5; ++step) {
        EXPECT_EQ(item.CalculatePriceAmount(step), expected[step]) << step;
        EXPECT_FLOAT_EQ(item.CalculatePrice(step), static_cast<float>(expected[step]));
    }
    // A fractional weight rounds down: 0.5 x 3 + 100 + 50 x 2.
    EXPECT_EQ(MakeCurve(100, 50, 0.5f)->CalculatePriceAmount(2), 201);
}

TEST(EconomyItemTest, EndlessTracksCapAtTheLargestIntInsteadOfOverflowing) {
    constexpr int Largest = std::numeric_limits<int>::max();
    const auto itemHolder = MakeCurve(100, 50, 10.0f);
    const EconomyItem& item = *itemHolder;
    // Past 65535 steps the triangular term alone overflows 32 bits.
    EXPECT_GT(item.CalculatePriceAmount(65536), 0);
    EXPECT_EQ(item.CalculatePriceAmount(100000), Largest);
    EXPECT_EQ(item.CalculatePriceAmount(Largest), Largest);
    // With a weight of 0 it is the linear part alone that goes past the int range.
    EXPECT_EQ(MakeCurve(Largest, Largest, 0.0f)->CalculatePriceAmount(3), Largest);
    // Broken content never gives Dollars away: a negative step is step 0, a price stays >= 0.
    EXPECT_EQ(item.CalculatePriceAmount(-4), 100);
    // -500 + 10 x 1 is -490, which is raised to 0.
    EXPECT_EQ(MakeCurve(-500, 10, 0.0f)->CalculatePriceAmount(1), 0);
}

TEST(EconomyItemTest, ATrackClosesAtItsMaximumUnlessItIsEndless) {
    // With a maximum of 3, step 2 can still be bought from and step 3 is closed.
    EXPECT_FALSE(MakeCurve(1, 1, 1, 3)->IsMaxStep(2));
    EXPECT_TRUE(MakeCurve(1, 1, 1, 3)->IsMaxStep(3));
    EXPECT_FALSE(MakeCurve(1, 1, 1, -1)->IsMaxStep(1000000));
}

} // namespace
