/*
 * Checks how a condition on one field decides whether another is shown, read-only or hidden in the
 * inspector. Conditions are added per type to the shared annotations, and Display then weighs them
 * against the current values of one Mover. Covered are conditions on a flag, an enumeration, a
 * number and a text, values of the wrong kind, and conditions that cannot be evaluated at all.
 */
#include "framework/utilities/InspectorAnnotations.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/data/TypeRegistry.h"
#include "framework/utilities/UniqueId.h"
#include "framework/utilities/UtilitiesTypes.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace PlimsettGame::Utilities::Attributes::ShowIf;

enum class Mode { Walk = 0, Fly = 1 };
// The names given here count: a condition written as the text "Fly" is matched against them.
inline void DeclareEnum(engine::EnumBuilder<Mode>& e) {
    e.Value("Walk", Mode::Walk).Value("Fly", Mode::Fly);
}

// Holds one condition field for each kind compared (bool, enumeration, int and string) next to the
// fields they govern. The vector also serves as a condition that cannot be compared.
class Mover : public engine::Component {
public:
    bool useSpeed = false;
    float speed = 1.0f;
    Mode mode = Mode::Walk;
    float altitude = 0.0f;
    int lane = 0;
    float laneWidth = 1.0f;
    std::string label;
    engine::Vector3 offset;

    // Conditions find fields by these registered strings, not by the C++ members, so a renamed
    // string here breaks the conditions that use it.
    static void Declare(engine::TypeBuilder<Mover>& type) {
        type.Field("useSpeed", &Mover::useSpeed)
            .Field("speed", &Mover::speed)
            .Field("mode", &Mover::mode)
            .Field("altitude", &Mover::altitude)
            .Field("lane", &Mover::lane)
            .Field("laneWidth", &Mover::laneWidth)
            .Field("label", &Mover::label)
            .Field("offset", &Mover::offset);
    }
};

class ShowIfAttributeTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::Reset();
        engine::TypeRegistry::Get().AddComponent<Mover>();
        mover = engine::GameObject::Create("Mover")->AddComponent<Mover>();
    }
    void TearDown() override { engine::Runtime::Reset(); }

    static InspectorAnnotations& Annotations() { return InspectorAnnotations::Get(); }

    Mover* mover = nullptr;
};

TEST_F(ShowIfAttributeTest, DefaultsToHidingTheField) {
    // No third argument, so the attribute has to fall back on DontDraw.
    const ShowIfAttribute attribute("useSpeed", true);
    EXPECT_EQ(attribute.ComparedPropertyName, "useSpeed");
    EXPECT_EQ(attribute.DisablingType, DisablingTypes::DontDraw);
    EXPECT_EQ(static_cast<int>(DisablingTypes::ReadOnly), 2);
    EXPECT_EQ(static_cast<int>(DisablingTypes::DontDraw), 3);
}

TEST_F(ShowIfAttributeTest, AFieldIsShownOnlyWhileItsConditionHolds) {
    // The four conditions compare a bool, an enumeration, an int and a string. Only altitude asks
    // for ReadOnly, so it alone stays visible while its condition fails.
    Annotations().AddShowIf<Mover>("speed", ShowIfAttribute("useSpeed", true));
    Annotations().AddShowIf<Mover>("altitude", ShowIfAttribute("mode", Mode::Fly, DisablingTypes::ReadOnly));
    Annotations().AddShowIf<Mover>("laneWidth", ShowIfAttribute("lane", 2));
    Annotations().AddShowIf<Mover>("offset", ShowIfAttribute("label", "custom"));

    // A new Mover has useSpeed false, mode Walk, lane 0 and an empty label, so none of the four
    // conditions holds yet.
    EXPECT_EQ(Annotations().Display(*mover, "speed"), FieldDisplay::Hidden);
    EXPECT_EQ(Annotations().Display(*mover, "altitude"), FieldDisplay::ReadOnly);
    EXPECT_EQ(Annotations().Display(*mover, "laneWidth"), FieldDisplay::Hidden);
    EXPECT_EQ(Annotations().Display(*mover, "offset"), FieldDisplay::Hidden);
    EXPECT_EQ(Annotations().Display(*mover, "useSpeed"), FieldDisplay::Shown); // not annotated

    // Only the object changes here, not the annotations: Display has to read the values afresh on
    // each call.
    mover->useSpeed = true;
    mover->mode = Mode::Fly;
    mover->lane = 2;
    mover->label = "custom";
    EXPECT_EQ(Annotations().Display(*mover, "speed"), FieldDisplay::Shown);
    EXPECT_EQ(Annotations().Display(*mover, "altitude"), FieldDisplay::Shown);
    EXPECT_EQ(Annotations().Display(*mover, "laneWidth"), FieldDisplay::Shown);
    EXPECT_EQ(Annotations().Display(*mover, "offset"), FieldDisplay::Shown);
}

TEST_F(ShowIfAttributeTest, AnEnumerationCompareByNameAndAValueOfAnotherKindNeverMatches) {
    Annotations().AddShowIf<Mover>("altitude", ShowIfAttribute("mode", "Fly"));
    // The number 1 is not taken for true. With useSpeed set the field stays hidden, because an int
    // and a bool are different kinds.
    Annotations().AddShowIf<Mover>("speed", ShowIfAttribute("useSpeed", 1));
    mover->mode = Mode::Fly;
    mover->useSpeed = true;
    EXPECT_EQ(Annotations().Display(*mover, "altitude"), FieldDisplay::Shown);
    EXPECT_EQ(Annotations().Display(*mover, "speed"), FieldDisplay::Hidden);
}

TEST_F(ShowIfAttributeTest, ABrokenConditionIsReportedAndTheFieldShown) {
    // The capture is opened before the conditions are added, so it sees the errors whether they
    // are logged on adding or on display.
    engine::LogCapture log;
    // The misspelt name is deliberate; the error must name the annotated field as well as the
    // missing one.
    Annotations().AddShowIf<Mover>("speed", ShowIfAttribute("useSped", true));
    // This field does exist, but a vector has no comparison with the number 0, which gives the
    // second kind of error.
    Annotations().AddShowIf<Mover>("label", ShowIfAttribute("offset", 0));
    EXPECT_EQ(Annotations().Display(*mover, "speed"), FieldDisplay::Shown);
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error, "ShowIf on Mover.speed: Mover has no field 'useSped'."));
    // A condition that cannot be evaluated leaves its field visible, so a mistake in an annotation
    // never makes data unreachable in this case.
    EXPECT_EQ(Annotations().Display(*mover, "label"), FieldDisplay::Shown);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "cannot be compared"));
}

TEST_F(ShowIfAttributeTest, TheUniqueIdentifierIsHiddenFromTheInspector) {
    // The test adds no condition of its own, so the hidden result has to come from what the game
    // sets up for UniqueId.
    PlimsettGame::Utilities::RegisterUtilitiesTypes(engine::TypeRegistry::Get());
    auto* id = engine::GameObject::Create("Door")->AddComponent<PlimsettGame::Utilities::UniqueId>();
    EXPECT_EQ(Annotations().Display(*id, "uniqueId"), FieldDisplay::Hidden);
}

} // namespace
