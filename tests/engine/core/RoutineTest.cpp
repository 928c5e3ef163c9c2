/*
 * Checks how routines started on a component advance, and that seeded random numbers repeat. Host
 * supplies the routines and records in marks the points they have reached, so an expected list
 * shows both progress and order. The fixture resets the runtime before and after its tests and
 * moves time by hand in frames of 0.1 s, so nothing here has to sleep.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::Routine;

class Host : public engine::Component {
public:
    std::vector<int> marks;

    Routine Counting() {
        marks.push_back(1);
        co_await engine::WaitFrame{};
        marks.push_back(2);
        co_await engine::WaitSeconds{0.5f};
        marks.push_back(3);
    }
    Routine RealTime() {
        co_await engine::WaitRealSeconds{0.5f};
        marks.push_back(9);
    }
    Routine Inner() {
        co_await engine::WaitFrame{};
        marks.push_back(20);
    }
    // The counter belongs to the caller and is not a member, so a test can still read it once the
    // host is gone. It must outlive the routine, which holds a reference to it across the wait.
    Routine CountLater(int& counter) {
        co_await engine::WaitFrame{};
        ++counter;
    }
    Routine Outer() {
        co_await Inner();
        marks.push_back(21);
    }
};

class RoutineTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Runtime::Reset(); }
    void TearDown() override {
        // The time scale is static state of Time, so a test that changed it must not pass it on to
        // the next one.
        engine::Time::SetTimeScale(1.0f);
        engine::Runtime::Reset();
    }
    static void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine::Runtime::Get().Step(0.1f);
        }
    }
};

TEST_F(RoutineTest, RunsToFirstWaitAtOnceThenFollowsFramesAndScaledTime) {
    Host* host = engine::GameObject::Create("Host")->AddComponent<Host>();
    host->StartRoutine(host->Counting());
    EXPECT_EQ(host->marks, (std::vector<int>{1}));
    Frames(1);
    EXPECT_EQ(host->marks, (std::vector<int>{1, 2}));
    // Four frames make 0.4 s, short of the 0.5 s wait. The two after them make 0.6 s, which is
    // past its end however five steps of 0.1f would round.
    Frames(4);
    EXPECT_EQ(host->marks.size(), 2u);
    Frames(2);
    EXPECT_EQ(host->marks, (std::vector<int>{1, 2, 3}));
}

TEST_F(RoutineTest, TimeScaleZeroStopsScaledWaitsButNotRealOnes) {
    Host* host = engine::GameObject::Create("Host")->AddComponent<Host>();
    host->StartRoutine(host->Counting());
    host->StartRoutine(host->RealTime());
    Frames(1);
    engine::Time::SetTimeScale(0.0f);
    // Twenty frames at scale 0 add 2 s of real time and no scaled time, so 9 arrives while 3 is
    // held back until the scale is 1 again.
    Frames(20);
    EXPECT_EQ(host->marks, (std::vector<int>{1, 2, 9}));
    engine::Time::SetTimeScale(1.0f);
    Frames(6);
    EXPECT_EQ(host->marks, (std::vector<int>{1, 2, 9, 3}));
}

TEST_F(RoutineTest, NestedRoutineRunsToItsEndBeforeTheOuterGoesOn) {
    Host* host = engine::GameObject::Create("Host")->AddComponent<Host>();
    host->StartRoutine(host->Outer());
    EXPECT_TRUE(host->marks.empty());
    // One frame ends the wait in Inner, and Outer goes on within that same frame, so both marks
    // appear together.
    Frames(1);
    EXPECT_EQ(host->marks, (std::vector<int>{20, 21}));
}

TEST_F(RoutineTest, RoutinesDieWithTheirOwnerAndStopOnDeactivation) {
    engine::GameObject* object = engine::GameObject::Create("Host");
    Host* host = object->AddComponent<Host>();
    host->StartRoutine(host->Counting());
    object->SetActive(false);
    // Activating the object again does not revive the routine: ten frames would be enough for
    // marks 2 and 3, and neither comes.
    object->SetActive(true);
    Frames(10);
    EXPECT_EQ(host->marks, (std::vector<int>{1}));
    int resumed = 0;
    host->StartRoutine(host->CountLater(resumed));
    engine::Object::DestroyImmediate(object);
    Frames(10); // must not resume into a destroyed owner
    EXPECT_EQ(resumed, 0);
}

TEST(RandomTest, SeededSequencesRepeatAndRangesHold) {
    engine::Random::InitState(42);
    std::vector<int> first;
    for (int i = 0; i < 100; ++i) {
        first.push_back(engine::Random::Range(0, 10));
    }
    engine::Random::InitState(42);
    for (int i = 0; i < 100; ++i) {
        const int value = engine::Random::Range(0, 10);
        EXPECT_EQ(value, first[static_cast<size_t>(i)]);
        EXPECT_GE(value, 0);
        EXPECT_LT(value, 10);
    }
    for (int i = 0; i < 100; ++i) {
        const float f = engine::Random::Range(-1.0f, 1.0f);
        EXPECT_GE(f, -1.0f);
        EXPECT_LE(f, 1.0f);
    }
    // The integer range leaves out its upper bound, so 5 to 5 holds no value; the lower bound is
    // returned for it.
    EXPECT_EQ(engine::Random::Range(5, 5), 5);
}

} // namespace
