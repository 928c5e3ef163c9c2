/*
 * Checks that arbitrary browser touch identifiers, and the mouse, are given small consecutive ids,
 * with -1 standing for no id.
 */
#include "engine/app/web/TouchSlots.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(TouchSlotsTest, FingersGetSmallIdsThatComeBackWhenTheyLift) {
    TouchSlots slots;
    EXPECT_EQ(slots.Acquire(912345), 0);
    EXPECT_EQ(slots.Acquire(7), 1);
    EXPECT_EQ(slots.Acquire(TouchSlots::Mouse), 2);
    EXPECT_EQ(slots.Acquire(7), 1) << "a finger already down keeps its id";
    EXPECT_EQ(slots.Find(912345), 0);
    EXPECT_EQ(slots.Release(912345), 0);
    EXPECT_EQ(slots.Find(912345), -1);
    EXPECT_EQ(slots.Release(912345), -1) << "a finger lifts once";
    // Ids 1 and 2 are still held, so the freed 0 is handed out.
    EXPECT_EQ(slots.Acquire(42), 0) << "the lowest free id is reused";
    EXPECT_EQ(slots.Count(), 3);
    slots.Clear();
    EXPECT_EQ(slots.Count(), 0);
    EXPECT_EQ(slots.Find(7), -1);
}

TEST(TouchSlotsTest, FingersBeyondTheCapacityAreIgnored) {
    TouchSlots slots;
    for (int finger = 0; finger < TouchSlots::Capacity; ++finger) {
        EXPECT_EQ(slots.Acquire(100 + finger), finger);
    }
    EXPECT_EQ(slots.Acquire(999), -1);
    EXPECT_EQ(slots.Find(999), -1);
    // The loop gave finger 103 the id 3, so lifting it frees exactly that id for the finger
    // refused before.
    slots.Release(103);
    EXPECT_EQ(slots.Acquire(999), 3);
}

} // namespace
} // namespace engine
