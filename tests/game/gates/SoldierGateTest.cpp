/*
 * Covers gates that hold a caged soldier behind two halves, fire rate and range, each with its own
 * obstacle. The algorithm test checks by plain calls how levels are shared out among gates. The
 * other tests place prefabs in the running level and call OnTriggerEnter directly with shots and
 * soldiers. UpgradeSoldierLevel puts the soldier in the cage and has to come before a test uses
 * it; SoldierGatesAlgorithm does the caging for the gates in the level's list. A squad soldier's
 * contact then either collects the gate or, with both obstacles intact, stuns the squad.
 */
#include "tests/game/gates/GameFixture.h"

#include "engine/render/TextMesh.h"
#include "engine/storage/SettingsStore.h"
#include "framework/core/DefaultKeys.h"
#include "game/gates/GateObstacle.h"
#include "game/gates/SoldierGate.h"
#include "game/gates/SoldierGatesAlgorithm.h"
#include "game/play/MoveParent.h"
#include "game/settings/GameSettings.h"
#include "game/squad/ShootMechanism.h"

#include <map>
#include <vector>

namespace gatestest {

using Game::Scripts::Gorvane::Gates::AlgoritmLevelBase;
using Game::Scripts::Gorvane::Gates::GateObstacle;
using Game::Scripts::Gorvane::Gates::SoldierGate;
using Game::Scripts::Gorvane::Gates::SoldierGatesAlgorithm;

struct BandCase {
    const char* name;
    std::vector<AlgoritmLevelBase> bands;
    int gates;
    int displayedLevel;
    std::vector<int> levels; // in gate order; the player's level is 1
};

TEST(SoldierGatesAlgorithmTest, SharesOfTheBandThenThePlayersLevel) {
    // Both bands name 5, and a displayed level of 5 must take the second, so a band's upper end is
    // not part of it.
    const std::vector<AlgoritmLevelBase> twoBands = {{{1, 5}, {{100.0f, 7}}}, {{5, 10}, {{100.0f, 8}}}};
    const BandCase cases[] = {
        {"one entry of 20 percent", {{{1, 100}, {{20.0f, 3}}}}, 10, 1, {3, 3, 1, 1, 1, 1, 1, 1, 1, 1}},
        {"shares that truncate to 0 take one gate",
         {{{1, 100}, {{3.0f, 4}, {4.0f, 5}}}},
         10,
         1,
         {4, 5, 1, 1, 1, 1, 1, 1, 1, 1}},
        {"two halves of three gates", {{{1, 100}, {{50.0f, 2}, {50.0f, 3}}}}, 3, 1, {2, 3, 1}},
        {"150 percent on four gates", {{{1, 100}, {{100.0f, 2}, {50.0f, 3}}}}, 4, 1, {2, 2, 2, 2}},
        {"the band holding the level", twoBands, 2, 5, {8, 8}},
        {"beyond every band, the last", twoBands, 2, 40, {8, 8}},
        {"no band at all", {}, 2, 1, {1, 1}},
    };
    // An entry's percentage of the gates is rounded down, but is at least one gate: 20 percent of
    // 10 gives two, 3 percent gives one, and half of 3 gives one. Entries are served in order
    // until the gates run out, so after 100 percent of 4 the next entry gets none. Gates left over
    // take the player's level, the last argument.
    for (const BandCase& c : cases) {
        SoldierGatesAlgorithm algorithm;
        algorithm.algorithmLevelBase = c.bands;
        EXPECT_EQ(algorithm.AssignLevels(c.gates, c.displayedLevel, 1), c.levels) << c.name;
    }
}

class SoldierGateTest : public GameFixture {
protected:
    SoldierGate* Gate(float z = 60.0f, bool listed = true) {
        auto* gate = Place<SoldierGate>("SoldierGate", {0.0f, 0.0f, z});
        // The algorithm works through the level's list, so a gate kept out of it gets no soldier
        // from there.
        if (listed) {
            level->soldierGates.emplace_back(gate);
        }
        return gate;
    }
    static void Break(GateObstacle& obstacle) {
        // The breaking hit itself returns false and ends the loop. On an obstacle that is already
        // open the first call does so.
        while (obstacle.HitObstacle()) {
        }
    }
    static const std::string& Label(const engine::Ref<engine::TextMesh>& label) { return label->Text(); }
};

TEST_F(SoldierGateTest, LevelStartCagesASoldierOfTheBandsLevelInEveryListedGate) {
    // The saved level is what the leftover gates receive, so it is fixed before the algorithm
    // runs.
    doubles->settings.SetInt(PlimsettGame::Utilities::DefaultKeys::SoldierLevelKey, 1);
    level->soldierGates.clear(); // only the gates placed here
    std::vector<SoldierGate*> gates = {Gate(50.0f), Gate(60.0f), Gate(70.0f)};
    engine::GameObject* holder = engine::GameObject::Create("Algorithm", &level->GetTransform());
    auto* algorithm = holder->AddComponent<SoldierGatesAlgorithm>();
    // 34 percent of the three gates is 1.02, cut to one gate of level 3, which leaves two at the
    // player's level. Gates from the shipped level would change these numbers, hence the cleared
    // list.
    algorithm->algorithmLevelBase = {{{1, 100}, {{34.0f, 3}}}};
    algorithm->OnLevelStart();
    // Levels are counted rather than checked gate by gate, so the test doesn't depend on which
    // gate gets which.
    std::map<int, int> byLevel;
    for (SoldierGate* gate : gates) {
        Soldier* caged = gate->GetSoldier();
        ASSERT_NE(caged, nullptr);
        EXPECT_EQ(caged->GetTransform().Parent(), gate->soldierSpawnPoint.Get());
        EXPECT_EQ(caged->GetTransform().LocalPosition(), engine::Vector3::Zero());
        EXPECT_TRUE(caged->levelBar->ActiveSelf());
        EXPECT_FALSE(caged->AmIInTeam());
        ++byLevel[caged->GetLevel()];
    }
    EXPECT_EQ(byLevel[3], 1);
    EXPECT_EQ(byLevel[1], 2);
}

TEST_F(SoldierGateTest, HitsRaiseTheirHalfOnceItsObstacleIsOpen) {
    SoldierGate* gate = Gate();
    gate->UpgradeSoldierLevel(0);
    EXPECT_EQ(Label(gate->fireRateValue), "0");
    // The obstacle absorbs: nothing changes and the projectile flies on.
    ThrowObject& absorbed = Shot({-2.0f, 1.0f, 59.5f}, 3.0f);
    gate->OnTriggerEnter(ColliderOf(absorbed));
    EXPECT_FLOAT_EQ(gate->CurrentFireRate(), 0.0f);
    EXPECT_TRUE(absorbed.GetGameObject().ActiveSelf());
    // One absorbed hit has moved the counter up from -6.
    EXPECT_EQ(gate->rateGateObstacle->ObstacleHit(), -5);
    // The hit that breaks the obstacle already counts.
    GateObstacle& obstacle = *gate->rateGateObstacle;
    // Four more hits take the counter from -5 to -1, leaving the last one to the shot below.
    while (obstacle.ObstacleHit() < -1) {
        obstacle.HitObstacle();
    }
    ThrowObject& breaking = Shot({-2.0f, 1.0f, 59.5f}, 3.0f);
    gate->OnTriggerEnter(ColliderOf(breaking));
    EXPECT_FLOAT_EQ(gate->CurrentFireRate(), 3.0f);
    EXPECT_EQ(Label(gate->fireRateValue), "+3");
    EXPECT_FALSE(breaking.GetGameObject().ActiveSelf()); // back in its pool
    // At exactly the soldier's x a shot goes to the range half, whose obstacle still absorbs.
    const float middle = gate->GetSoldier()->GetTransform().Position().x;
    gate->OnTriggerEnter(ColliderOf(Shot({middle, 1.0f, 59.5f}, 3.0f)));
    EXPECT_EQ(gate->rangeGateObstacle->ObstacleHit(), -5);
    Break(*gate->rangeGateObstacle);
    // The amount is 2.4 and the label shows it rounded. The fire rate must stay at 3, since the
    // shot belongs to the other half.
    gate->OnTriggerEnter(ColliderOf(Shot({middle + 1.0f, 1.0f, 59.5f}, 2.4f)));
    EXPECT_EQ(Label(gate->rangeValue), "+2");
    EXPECT_FLOAT_EQ(gate->CurrentFireRate(), 3.0f);
}

TEST_F(SoldierGateTest, ASquadSoldierCollectsAGateWithAnOpenHalfAndFreesItsSoldier) {
    SoldierGate* gate = Gate();
    gate->UpgradeSoldierLevel(0);
    Soldier* caged = gate->GetSoldier();
    // Read before the gate is collected, because the bonus is added to the soldier's own rate.
    const float rateBefore = caged->shootMechanism->rate;
    // Fire rate is set to 10 and range to 4. One open half is enough to collect the gate, so the
    // range obstacle is left standing.
    gate->SetValue(10.0f, 4.0f);
    Break(*gate->rateGateObstacle);
    Frames(8); // the break's pulse and the collection's are further apart than the pulse limit
    // The multiplier is taken from the game's settings, so the expected rate follows the shipped
    // value.
    const auto* settings = Game::Settings::GameSettings::Current();

    // Neither the caged soldier nor a recruit set it off.
    gate->OnTriggerEnter(ColliderOf(*caged));
    gate->OnTriggerEnter(ColliderOf(MakeSoldier({0.0f, 0.0f, 59.0f}, false)));
    // This has to be checked before the squad member arrives, as a collected gate could no longer
    // show that the other two were ignored.
    EXPECT_FALSE(gate->IsCollected());

    gate->OnTriggerEnter(ColliderOf(MakeSoldier({0.0f, 0.0f, 59.0f})));
    EXPECT_TRUE(gate->IsCollected());
    EXPECT_FALSE(gate->IsStunned());
    EXPECT_FLOAT_EQ(gate->GetTransform().Position().y, -10.0f);
    // The freed soldier moves from the spawn point to the level itself, so it no longer hangs on
    // the gate, which has dropped to -10.
    EXPECT_EQ(caged->GetTransform().Parent(), &level->GetTransform());
    EXPECT_FALSE(caged->levelBar->ActiveSelf());
    EXPECT_NEAR(caged->shootMechanism->rate, rateBefore + 10.0f * settings->rateMultiply, 1e-4f);
    EXPECT_EQ(HapticsPlayed(engine::HapticPattern::SoftImpact), 1);
}

TEST_F(SoldierGateTest, BothObstaclesIntactStunTheSquadOnce) {
    SoldierGate* gate = Gate();
    gate->UpgradeSoldierLevel(0);
    const float rateBefore = gate->GetSoldier()->shootMechanism->rate;
    Game::Scripts::Play::MoveParent* mover = level->MoveParent();
    ASSERT_NE(mover, nullptr);
    // The first soldier uses up the gate's one stun. The second arrives a frame later and must not
    // cause another pulse.
    gate->OnTriggerEnter(ColliderOf(MakeSoldier({0.0f, 0.0f, 59.0f})));
    gate->OnTriggerEnter(ColliderOf(MakeSoldier({1.0f, 0.0f, 59.0f})));
    EXPECT_TRUE(gate->IsStunned());
    EXPECT_FLOAT_EQ(gate->GetTransform().Position().y, -10.0f);
    EXPECT_FALSE(gate->CanIStun());
    EXPECT_EQ(HapticsPlayed(engine::HapticPattern::Failure), 1);
    EXPECT_EQ(HapticsPlayed(engine::HapticPattern::SoftImpact), 0);
    // The caged soldier stays where it was and gains nothing.
    EXPECT_EQ(gate->GetSoldier()->GetTransform().Parent(), gate->soldierSpawnPoint.Get());
    EXPECT_FLOAT_EQ(gate->GetSoldier()->shootMechanism->rate, rateBefore);
}

TEST_F(SoldierGateTest, AGateLeftOutOfTheListSplitsAtItsOwnMiddleAndFreesNobody) {
    SoldierGate* gate = Gate(60.0f, false);
    gate->rateGateObstacle->obstacleActivate = false;
    gate->rangeGateObstacle->obstacleActivate = false;
    // Place has already stepped a frame, so Initialize is run again for the changed flags to open
    // both halves.
    gate->rateGateObstacle->Initialize();
    gate->rangeGateObstacle->Initialize();
    gate->OnTriggerEnter(ColliderOf(Shot({-1.0f, 1.0f, 59.5f}, 2.0f)));
    // With no caged soldier to measure from, the gate's own x of 0 is the divide, and a shot
    // exactly on it counts for range as before.
    gate->OnTriggerEnter(ColliderOf(Shot({0.0f, 1.0f, 59.5f}, 5.0f)));
    EXPECT_FLOAT_EQ(gate->CurrentFireRate(), 2.0f);
    EXPECT_FLOAT_EQ(gate->CurrentRange(), 5.0f);
    gate->OnTriggerEnter(ColliderOf(MakeSoldier({0.0f, 0.0f, 59.0f})));
    EXPECT_TRUE(gate->IsCollected());
    EXPECT_FALSE(gate->IsStunned());
    // Nobody called UpgradeSoldierLevel for this gate, so collecting it has to work with an empty
    // cage.
    EXPECT_EQ(gate->GetSoldier(), nullptr);
}

TEST_F(SoldierGateTest, SetSoldierGatesListsTheActiveGatesBelowTheLevelInHierarchyOrder) {
    // Both gates are kept out of the list by hand, so it is SetSoldierGates that must find the
    // first and skip the second.
    SoldierGate* placed = Gate(60.0f, false);
    SoldierGate* hidden = Gate(70.0f, false);
    hidden->GetGameObject().SetActive(false);
    level->SetSoldierGates();
    ASSERT_FALSE(level->soldierGates.empty());
    // The hidden gate was placed later and would come after this one if inactive gates were
    // listed.
    EXPECT_EQ(level->soldierGates.back().Get(), placed);
    for (const auto& gate : level->soldierGates) {
        EXPECT_NE(gate.Get(), hidden);
    }
}

} // namespace gatestest
