/*
 * Checks setting, clearing and reading one bit of an int by index, with the sign bit and
 * out-of-range indexes as the edge cases.
 */
#include "framework/utilities/Bitwise.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

using PlimsettGame::Utilities::Bitwise;

// set, reset and get are the expected results for the same index and data. For index 1 and data 5
// (binary 101), setting gives 7 (111), clearing leaves 5, and the bit reads false.
struct BitCase {
    int index;
    int data;
    int set;
    int reset;
    bool get;
};

class BitwiseTest : public ::testing::TestWithParam<BitCase> {};

TEST_P(BitwiseTest, EditsOnlyIndexesZeroToThirtyOne) {
    const BitCase& c = GetParam();
    EXPECT_EQ(Bitwise::SetBitValue(c.index, c.data), c.set);
    EXPECT_EQ(Bitwise::ResetBitValue(c.index, c.data), c.reset);
    EXPECT_EQ(Bitwise::GetBitValue(c.index, c.data), c.get);
}

INSTANTIATE_TEST_SUITE_P(Cases, BitwiseTest,
                         ::testing::Values(BitCase{3, 0, 8, 0, false}, BitCase{0, 3, 3, 2, true},
                                           BitCase{1, 5, 7, 5, false},
                                           // The sign bit, in both directions.
                                           BitCase{31, 0, INT_MIN, 0, false},
                                           BitCase{31, -1, -1, INT_MAX, true},
                                           // Out of range: unchanged, reads false.
                                           BitCase{32, 5, 5, 5, false}, BitCase{-1, -1, -1, -1, false},
                                           BitCase{INT_MIN, 7, 7, 7, false}));

} // namespace
