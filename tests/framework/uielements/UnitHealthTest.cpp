/*
 * Runs the unit's health through real physics steps rather than by calling its handlers. A unit
 * with a trigger box waits at the origin, a hitter sphere is moved onto it and away again, and the
 * damage amount found through the hitter is taken off the unit's points. The unit's two event
 * lists call back into a log component, which keeps the order of the calls for the tests to
 * compare. The runtime and type registry are global, so the fixture resets the runtime around
 * every test and registers the log type before a unit is built.
 */
#include "framework/uielements/UnitHealth.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "framework/uielements/DamageDealer.h"
#include "framework/uielements/UIElementsTypes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::GameObject;
using engine::Vector3;
using PlimsettGame::UIElements::DamageDealer;
using PlimsettGame::UIElements::UnitHealth;

// Writes what the unit's lists call, and can heal the unit from inside its damage list.
class HealthLog : public engine::Component {
public:
    // Both events write to this one list, so comparing it whole catches missing, repeated and
    // swapped calls.
    std::vector<std::string> lines;
    // Null means log only; otherwise every damage call also adds 100 points.
    UnitHealth* healTarget = nullptr;

    void Damaged() {
        lines.push_back("damage");
        if (healTarget != nullptr) {
            healTarget->HP += 100.0f;
        }
    }
    void Died() { lines.push_back("death"); }

    static void Declare(engine::TypeBuilder<HealthLog>& type) {
        // The event lists are given these names as strings, so they must match the ones passed to
        // AddCall in Unit().
        type.Operation("Damaged", &HealthLog::Damaged).Operation("Died", &HealthLog::Died);
    }
};

class UnitHealthTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::Reset();
        engine::TypeRegistry::Get().AddComponent<HealthLog>();
    }
    void TearDown() override { engine::Runtime::Reset(); }

    static void Step(int steps = 1) {
        for (int i = 0; i < steps; ++i) {
            engine::Runtime::Get().Step(0.02f);
        }
    }

    // A unit with a trigger box at the origin, as authored (fields set before it starts).
    UnitHealth* Unit(float hp, bool reset = false, float starting = 100.0f) {
        GameObject* object = GameObject::Create("Unit");
        auto* box = object->AddComponent<engine::BoxCollider>();
        box->SetIsTrigger(true);
        auto* health = object->AddComponent<UnitHealth>();
        // These fields must be written before the first step, because the choice between HP and
        // startingHP is made when the unit starts.
        health->HP = hp;
        health->resetHP = reset;
        health->startingHP = starting;
        // A second Unit() call in the same test repoints healthLog at the newer unit's log.
        healthLog = object->AddComponent<HealthLog>();
        health->damageEvent.AddCall(*healthLog, "Damaged");
        health->deathEvent.AddCall(*healthLog, "Died");
        // Lets the unit start before any hitter touches it.
        Step();
        return health;
    }

    // A sphere far away, moved onto the unit to touch it and away again.
    static GameObject* Hitter(const std::string& name) {
        GameObject* object = GameObject::Create(name);
        object->GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
        object->AddComponent<engine::SphereCollider>()->SetRadius(0.25f);
        return object;
    }
    // Needs two steps: the first makes the contact begin, the second lets it end. Without moving
    // away, another Touch would find the pair still overlapping and no new contact would begin.
    static void Touch(GameObject* hitter) {
        hitter->GetTransform().SetPosition(Vector3::Zero());
        Step();
        hitter->GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
        Step();
    }

    HealthLog* healthLog = nullptr;
    using Lines = std::vector<std::string>;
};

// Points are not held at zero: 10 - 15 = -5, then -5 - 15 = -20. Death is not remembered either,
// so a dead unit raises both events again.
TEST_F(UnitHealthTest, AHitBelowZeroRaisesDamageThenDeathAndAgainOnTheNextHit) {
    UnitHealth* unit = Unit(10.0f);
    GameObject* spike = Hitter("Spike");
    spike->AddComponent<DamageDealer>()->damageAmount = 15.0f;
    Touch(spike);
    EXPECT_FLOAT_EQ(unit->HP, -5.0f);
    EXPECT_EQ(healthLog->lines, (Lines{"damage", "death"}));
    Touch(spike);
    EXPECT_FLOAT_EQ(unit->HP, -20.0f);
    EXPECT_EQ(healthLog->lines, (Lines{"damage", "death", "damage", "death"}));
}

TEST_F(UnitHealthTest, AHitThatLeavesPointsRaisesOnlyDamage) {
    UnitHealth* unit = Unit(10.0f);
    GameObject* spike = Hitter("Spike");
    spike->AddComponent<DamageDealer>()->damageAmount = 4.0f;
    Touch(spike);
    EXPECT_FLOAT_EQ(unit->HP, 6.0f);
    EXPECT_EQ(healthLog->lines, (Lines{"damage"}));
}

TEST_F(UnitHealthTest, ExactlyZeroIsDeath) {
    Unit(10.0f);
    GameObject* spike = Hitter("Spike");
    spike->AddComponent<DamageDealer>()->damageAmount = 10.0f;
    Touch(spike);
    EXPECT_EQ(healthLog->lines, (Lines{"damage", "death"}));
}

// 10 - 15 + 100 = 95. The check for death has to read HP after the damage listeners have run, or
// this unit would still die.
TEST_F(UnitHealthTest, ADamageListenerThatHealsPreventsDeath) {
    UnitHealth* unit = Unit(10.0f);
    healthLog->healTarget = unit;
    GameObject* spike = Hitter("Spike");
    spike->AddComponent<DamageDealer>()->damageAmount = 15.0f;
    Touch(spike);
    EXPECT_FLOAT_EQ(unit->HP, 95.0f);
    EXPECT_EQ(healthLog->lines, (Lines{"damage"}));
}

TEST_F(UnitHealthTest, TheDealerMayBeAnAncestorOfTheColliderAndNoDealerDoesNothing) {
    UnitHealth* unit = Unit(50.0f);
    GameObject* harmless = Hitter("Harmless");
    Touch(harmless);
    EXPECT_FLOAT_EQ(unit->HP, 50.0f);
    EXPECT_TRUE(healthLog->lines.empty());

    // Body has the dealer but no collider and Blade the reverse, so the 5 points can only be found
    // by searching upwards from the collider.
    GameObject* body = GameObject::Create("Body");
    body->AddComponent<DamageDealer>()->damageAmount = 5.0f;
    GameObject* blade = Hitter("Blade");
    blade->GetTransform().SetParent(&body->GetTransform());
    Touch(blade);
    EXPECT_FLOAT_EQ(unit->HP, 45.0f);
}

TEST_F(UnitHealthTest, StartsFromStartingPointsOnlyWhenAskedTo) {
    EXPECT_FLOAT_EQ(Unit(30.0f)->HP, 30.0f);
    // With resetHP set, the authored 30 is replaced by 80; above, it stays 30 although startingHP
    // is 100.
    EXPECT_FLOAT_EQ(Unit(30.0f, true, 80.0f)->HP, 80.0f);
}

TEST_F(UnitHealthTest, ASolidCollisionHitsToo) {
    GameObject* ground = GameObject::Create("Ground");
    // Not made a trigger, so this covers the collision path instead of the trigger path used by
    // Unit().
    ground->AddComponent<engine::BoxCollider>()->SetSize({10.0f, 1.0f, 10.0f});
    auto* health = ground->AddComponent<UnitHealth>();
    health->HP = 20.0f;
    GameObject* rock = GameObject::Create("Rock");
    rock->GetTransform().SetPosition({0.0f, 2.0f, 0.0f});
    rock->AddComponent<engine::SphereCollider>();
    rock->AddComponent<engine::Rigidbody>();
    rock->AddComponent<DamageDealer>()->damageAmount = 7.0f;
    // 100 steps of 0.02 s give the rock two seconds to fall and settle.
    Step(100);
    EXPECT_FLOAT_EQ(health->HP, 13.0f); // one contact that begins, however long the rock rests
}

TEST_F(UnitHealthTest, TheComponentsAreRegistered) {
    PlimsettGame::UIElements::RegisterUIElementsTypes(engine::TypeRegistry::Get());
    const engine::TypeInfo* type = engine::TypeRegistry::Get().Find("UnitHealth");
    // Stops the test here on failure, since the loop below dereferences the pointer.
    ASSERT_NE(type, nullptr);
    for (const char* field : {"resetHP", "HP", "startingHP", "damageEvent", "deathEvent"}) {
        EXPECT_NE(type->FindField(field), nullptr) << field;
    }
    for (const char* name :
         {"AudioParameterSetter", "AudioVolumeSetter", "ImageFillSetter", "DamageDealer"}) {
        EXPECT_NE(engine::TypeRegistry::Get().Find(name), nullptr) << name;
    }
}

} // namespace
