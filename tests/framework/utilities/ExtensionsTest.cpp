/*
 * Exercises the extension helpers for numbers, vectors, lists, transforms, components, rigidbodies
 * and enumerations. Helpers that need no scene run as plain tests, while those that create game
 * objects share a fixture that resets the engine runtime before and after each test. Tests about
 * logging open a LogCapture first, make the call and then read the captured lines. The shuffle and
 * launch tests set the global random seed and gravity themselves, so their results don't depend on
 * what ran before.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "framework/events/IntResponseEvent.h"
#include "framework/events/VoidResponseEvent.h"
#include "framework/utilities/ListExtensions.h"
#include "framework/utilities/NumberExtensions.h"
#include "framework/utilities/RigidbodyExtensions.h"
#include "framework/utilities/SceneObjectExtensions.h"
#include "framework/utilities/TransformExtensions.h"
#include "framework/utilities/TypeExtensions.h"
#include "framework/utilities/VectorExtensions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using namespace PlimsettGame::Utilities::Extensions;
using engine::Vector3;

TEST(NumberExtensionsTest, MapAndRemapEdgeCases) {
    // With both input bounds at 2, scaling would divide by zero; the expected result is the input
    // 5 itself, not an output bound.
    EXPECT_FLOAT_EQ(NumberExtensions::Map(5, 2, 2, 0, 1), 5.0f); // empty input range
    // A proportional mapping of the reversed range would give 0.5. The expected 1 comes from
    // keeping the 5 and then clamping it to 0..1.
    EXPECT_FLOAT_EQ(NumberExtensions::Remap(5.0f, 10.0f, 0.0f, 0.0f, 1.0f, true),
                    1.0f); // reversed passes through, clamps
    EXPECT_FLOAT_EQ(NumberExtensions::Remap(15.0f, 0.0f, 10.0f, 0.0f, 1.0f, true), 1.0f);
    EXPECT_FLOAT_EQ(NumberExtensions::Remap(-5.0f, 0.0f, 10.0f, 0.0f, 1.0f, true), 0.0f);
    // Without the last argument nothing is clamped: 15 of 10 gives 1.5, past the output bound.
    EXPECT_FLOAT_EQ(NumberExtensions::Remap(15.0f, 0.0f, 10.0f, 0.0f, 1.0f), 1.5f);
    EXPECT_FLOAT_EQ(NumberExtensions::Remap(-5.0f, 0.0f, 10.0f, 0.0f, 1.0f), -0.5f);
    // The integer form drops the fraction towards zero: 10 / 3 gives 3, and the next line gives -3
    // where rounding down would give -4.
    EXPECT_EQ(NumberExtensions::Remap(1, 0, 3, 0, 10, false), 3);
    EXPECT_EQ(NumberExtensions::Remap(-1, 0, 3, 0, 10, false), -3);
    // The double form computes in single precision.
    EXPECT_EQ(NumberExtensions::Remap(0.1, 0.0, 1.0, 0.0, 3.0), static_cast<double>(0.1f * 3.0f));
}

TEST(VectorExtensionsTest, ProjectionsAndNonFiniteChecks) {
    // An axis of zero length has no direction, so the result must be the zero vector and not NaN.
    EXPECT_EQ(VectorExtensions::NearestPointOnAxis({0, 0, 0}, {1, 2, 3}), Vector3());
    // The axis has length 2 and must be normalised first: the projection is then 3 along z. Using
    // it raw would give 6 * 2 = 12.
    EXPECT_EQ(VectorExtensions::NearestPointOnAxis({0, 0, 2}, {1, 2, 3}), Vector3(0, 0, 3));
    // Relative to the line's point (0, 1, 0) the query point is (3, 4, 0). Its part along x is 3,
    // and adding the line's point back gives (3, 1, 0).
    EXPECT_EQ(VectorExtensions::NearestPointOnLine({1, 0, 0}, {3, 5, 0}, {0, 1, 0}, true), Vector3(3, 1, 0));
    EXPECT_FALSE(VectorExtensions::IsNaNOrInfinity({1, 2, 3}));
    EXPECT_TRUE(VectorExtensions::IsNaNOrInfinity({std::nanf(""), 0, 0}));
    EXPECT_TRUE(VectorExtensions::IsNaNOrInfinity({0, 0, INFINITY}));
    EXPECT_EQ(VectorExtensions::WithAddZ(VectorExtensions::WithX(Vector3(1, 2, 3), 9), 1), Vector3(9, 2, 4));
}

TEST(ListExtensionsTest, ShuffleDrawsCountMinusOneTimes) {
    // Count draws by comparing against a reference generator seeded alike.
    auto drawsMade = [](std::vector<int> list) {
        // Both this run and every replay below start from seed 7, so equal numbers of draws leave
        // the generator in the same state.
        engine::Random::InitState(7);
        ListExtensions::Shuffle(list);
        // The value drawn right after the shuffle marks how far the generator has advanced; the
        // wide range makes a chance match at another position unlikely.
        const int next = engine::Random::Range(0, 1 << 30);
        for (int draws = 0; draws < 10; ++draws) {
            engine::Random::InitState(7);
            for (int i = 0; i < draws; ++i) {
                // The bounds need not equal those used by the shuffle, as long as one Range call
                // advances the generator by one step whatever its bounds.
                engine::Random::Range(0, 2);
            }
            if (engine::Random::Range(0, 1 << 30) == next) {
                return draws;
            }
        }
        // Reached when none of the counts 0 to 9 reproduces the marker value, so a longer list
        // would need a higher loop limit.
        return -1;
    };
    EXPECT_EQ(drawsMade({1}), 0);
    EXPECT_EQ(drawsMade({1, 2, 3}), 2);
}

TEST(ListExtensionsTest, RandomPicksWithExclusionsAndTheirErrors) {
    const std::vector<std::string> both{"a", "b"};
    for (int i = 0; i < 20; ++i) {
        // Excluding "a" leaves a single candidate, so the outcome is fixed despite the random
        // pick; the repeats would expose an exclusion that is applied only sometimes.
        EXPECT_EQ(ListExtensions::RandomElement(both, {"a"}), "b");
    }
    // Turns an std::out_of_range into its text. An exception of another type is not caught here
    // and fails the test.
    auto message = [](auto call) {
        try {
            call();
        } catch (const std::out_of_range& error) {
            return std::string(error.what());
        }
        return std::string("no error");
    };
    // Excluding every element counts as an empty list, with the same message as a list that was
    // empty from the start.
    EXPECT_EQ(message([&] { ListExtensions::RandomElement(both, both); }),
              "Cannot get a random element from an empty list");
    EXPECT_EQ(message([] { ListExtensions::RandomElement(std::vector<int>{}, {1}); }),
              "Cannot get a random element from an empty list");
    EXPECT_EQ(message([] {
                  std::vector<int> empty;
                  ListExtensions::RemoveRandomElement(empty);
              }),
              "Cannot remove a random element from an empty list");
    EXPECT_EQ(message([] { ListExtensions::CollectAllowedElements(std::vector<int>{}, {}); }),
              "Cannot collect from an empty list");
    // Unlike an empty source, a source whose elements are all excluded is no error here. One
    // exclusion removes both equal elements.
    EXPECT_TRUE(ListExtensions::CollectAllowedElements(std::vector<int>{1, 1}, {1}).empty());
}

TEST(ListExtensionsTest, MinAndMaxKeepTheEarliestOnTies) {
    const std::vector<int> ids{0, 1, 2};
    // Ids 1 and 2 share the smallest key 1, and below they share the largest key 5. Id 1 comes
    // first and must win both times, so a later equal key may not replace the current best.
    const int minKeys[] = {3, 1, 1};
    const int maxKeys[] = {2, 5, 5};
    EXPECT_EQ(ListExtensions::MinElement(ids, [&](int id) { return minKeys[id]; }), 1);
    EXPECT_EQ(ListExtensions::MaxElement(ids, [&](int id) { return maxKeys[id]; }), 1);
    EXPECT_THROW(ListExtensions::MinElement(std::vector<int>{}, [](int v) { return v; }), std::logic_error);
}

class TransformExtensionsTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Runtime::Reset(); }
    void TearDown() override { engine::Runtime::Reset(); }
    // Returns the transform of a new object, placed under the parent if one is given. The tests
    // don't destroy these objects themselves but leave that to the reset in TearDown.
    static engine::Transform& Make(const char* name, engine::Transform* parent = nullptr) {
        return engine::GameObject::Create(name, parent)->GetTransform();
    }
};

TEST_F(TransformExtensionsTest, DeepSearchIsBreadthFirstAndStopsAtAMatchingChild) {
    engine::Transform& p = Make("P");
    engine::Transform& first = Make("First", &p);
    engine::Transform& deepUnderFirst = Make("Mid", &first);
    Make("X", &Make("Mid2", &deepUnderFirst)); // three levels deep, under the earlier sibling
    engine::Transform& second = Make("Second", &p);
    engine::Transform& shallow = Make("X", &second); // two levels deep
    // The search includes the transform it starts from, not just its descendants.
    EXPECT_EQ(TransformExtensions::FindDeepComponentInChildren(p, "P"), &p);
    // A depth-first walk would go down through First and meet the deeper X before the one under
    // Second.
    EXPECT_EQ(TransformExtensions::FindDeepComponentInChildren(p, "X"), &shallow);
    EXPECT_EQ(TransformExtensions::FindDeepComponentInChildren(p, "None"), nullptr);

    engine::Transform& q = Make("Q");
    engine::Transform& match = Make("M", &q);
    Make("M", &match);
    // A match ends the descent on its branch, so the second M below the first is not listed.
    const auto found = TransformExtensions::FindDeepComponentsInChildren(q, "M");
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0], &match);
}

TEST_F(TransformExtensionsTest, LookAwayFacesFromTheTarget) {
    engine::Transform& self = Make("Self");
    // The target lies on +z, so looking away from it turns forward to -z; the tolerance below
    // allows for rounding in the rotation.
    TransformExtensions::LookAwayFrom(self, Vector3(0, 0, 5));
    const Vector3 forward = self.Forward();
    EXPECT_NEAR(forward.z, -1.0f, 1e-5f);
}

// An empty component type that is never added to an object here, so looking it up must fail.
class Marker : public engine::Component {};

TEST_F(TransformExtensionsTest, RequiredLookupLogsTheTypeAndObject) {
    engine::LogCapture log;
    engine::GameObject* object = engine::GameObject::Create("Holder");
    EXPECT_EQ(SceneObjectExtensions::GetComponentRequired<Marker>(*object), nullptr);
    ASSERT_EQ(log.Lines().size(), 1u);
    // Two separate searches leave the text between them open, so a qualifier in front of the type
    // name still passes.
    EXPECT_NE(log.Lines()[0].message.find("Could not find "), std::string::npos);
    EXPECT_NE(log.Lines()[0].message.find("Marker on Holder"), std::string::npos);
    bool failed = false;
    // The lookup takes one callback for a found component and one for a missing one; only the
    // second sets the flag.
    SceneObjectExtensions::GetComponent<Marker>(
        *object, [](Marker&) {}, [&failed] { failed = true; });
    EXPECT_TRUE(failed);
}

TEST_F(TransformExtensionsTest, AbsentResponseListsAreReportedWithObjectTypeAndPayload) {
    engine::LogCapture log;
    engine::GameObject* object = engine::GameObject::Create("Gate");
    // The casts pick the overload, since a bare nullptr doesn't say which event type is meant.
    SceneObjectExtensions::Trigger(
        *object,
        static_cast<const PlimsettGame::EventBroadcastSystem::ResponseEvents::VoidResponseEvent*>(nullptr));
    SceneObjectExtensions::Trigger(
        *object,
        static_cast<const PlimsettGame::EventBroadcastSystem::ResponseEvents::IntResponseEvent*>(nullptr),
        42);
    // Asserted before the lines are indexed, so a missing warning ends the test instead of reading
    // past the end.
    ASSERT_EQ(log.CountAt(engine::LogLevel::Warning), 2);
    EXPECT_EQ(log.Lines()[0].message, "Tried to invoke a null ResponseEvent");
    EXPECT_EQ(log.Lines()[1].message,
              "Tried to invoke a null ResponseEvent on Gate with type 'int' with the follwing payload: 42");
}

TEST_F(TransformExtensionsTest, ConstraintEditsAddSetAndClearBits) {
    engine::GameObject* object = engine::GameObject::Create("Body");
    auto* body = object->AddComponent<engine::Rigidbody>();
    RigidbodyExtensions::FreezeConstraints(*body, {engine::FreezePositionX});
    RigidbodyExtensions::FreezeConstraints(*body, {engine::FreezeRotationY, engine::FreezeRotationZ});
    EXPECT_EQ(body->Constraints(),
              engine::FreezePositionX | engine::FreezeRotationY | engine::FreezeRotationZ);
    // The z position was not frozen, and clearing it must leave it clear; toggling bits would
    // switch it on.
    RigidbodyExtensions::UnfreezeConstraints(*body, {engine::FreezeRotationY, engine::FreezePositionZ});
    EXPECT_EQ(body->Constraints(), engine::FreezePositionX | engine::FreezeRotationZ);
    // This form replaces the whole set, so the x position and z rotation bits go as well. With an
    // empty list it clears everything.
    RigidbodyExtensions::FreezeConstraintsOnly(*body, {engine::FreezePositionY});
    EXPECT_EQ(body->Constraints(), engine::FreezePositionY);
    RigidbodyExtensions::FreezeConstraintsOnly(*body, {});
    EXPECT_EQ(body->Constraints(), engine::RigidbodyConstraintsNone);
}

TEST_F(TransformExtensionsTest, LaunchVelocityReachesTheTargetUnderGravity) {
    engine::Physics::SetGravity({0.0f, -9.81f, 0.0f});
    // A level shot at angle 0 falls below a level target at any finite speed; the expected answer
    // is the zero vector, not an infinity.
    EXPECT_EQ(VectorExtensions::CalculateShootPhysics({}, {0, 0, 10}, 0.0f), Vector3::Zero());
    const Vector3 ahead = VectorExtensions::CalculateShootPhysics({}, {0, 0, 10}, 45.0f);
    EXPECT_FLOAT_EQ(ahead.x, 0.0f);
    // At 45 degrees the upward and forward speeds are equal, so their ratio is 1.
    EXPECT_NEAR(ahead.y / ahead.z, 1.0f, 1e-5f);
    // Range on flat ground is v^2 sin(2 theta) / g.
    EXPECT_NEAR(ahead.SqrMagnitude() / 9.81f, 10.0f, 1e-3f);
    // The sideways speed must take its sign from the target's side, which a calculation from the
    // distance alone would lose.
    EXPECT_LT(VectorExtensions::CalculateShootPhysics({}, {-3, 0, 4}, 30.0f).x, 0.0f);
    EXPECT_GT(VectorExtensions::CalculateShootPhysics({}, {3, 0, 4}, 30.0f).x, 0.0f);
    // Aiming 10 down from far above at 45 degrees: d tan(theta) + h = 10 - 20 has no real speed.
    EXPECT_TRUE(VectorExtensions::IsNaNOrInfinity(
        VectorExtensions::CalculateShootPhysics({0, 0, 0}, {0, 20, 10}, 45.0f)));
}

// The gap before Blue separates a value from its position: Blue is 4, though it is the third
// entry.
enum class Shade { Red = 0, Green = 1, Blue = 4 };
// C++ enumerators carry no names at run time, so text can be matched only through a table such as
// this one.
void DeclareEnum(engine::EnumBuilder<Shade>& names) {
    names.Value("Red", Shade::Red).Value("Green", Shade::Green).Value("Blue", Shade::Blue);
}

TEST(TypeExtensionsTest, EnumerationsParseFromNamesAndNumbers) {
    EXPECT_EQ(TypeExtensions::ToEnum<Shade>(std::string("Blue")), Shade::Blue);
    EXPECT_EQ(TypeExtensions::ToEnum<Shade>(std::string("1")), Shade::Green);
    EXPECT_EQ(static_cast<int>(TypeExtensions::ToEnum<Shade>(7)), 7); // undeclared numbers pass too
    // Names are matched with their case, so "blue" is an error and not a fallback to some default
    // value.
    EXPECT_THROW(TypeExtensions::ToEnum<Shade>(std::string("blue")), std::invalid_argument);
    EXPECT_THROW(TypeExtensions::ToEnum<Shade>(std::string("")), std::invalid_argument);
    // Counts the declared entries, not the span from 0 to 4.
    EXPECT_EQ(TypeExtensions::Values<Shade>().size(), 3u);
}

} // namespace
