/*
 * Plays a ratio gate inside the running level: its total is split into a team and a personal side,
 * shots shift that split, an obstacle may guard it, and a soldier's contact collects it. The Gate
 * helper places the prefab and starts it with a table made for the test. Contacts are direct
 * OnTriggerEnter calls with the collider of a shot or soldier, so they happen at once and in a
 * chosen order. Moving parts such as the divider follow the values over some frames, which is what
 * Settle is for.
 */
#include "tests/game/gates/GameFixture.h"

#include "engine/render/TextMesh.h"
#include "game/gates/GateObstacle.h"
#include "game/gates/RatioGate.h"
#include "game/gates/RatioGateDatabase.h"
#include "game/settings/GameSettings.h"
#include "game/squad/ShootMechanism.h"
#include "game/squad/TeamManagement.h"

#include <memory>

namespace gatestest {

using Game::Scripts::Gorvane::TeamManagement;
using Game::Scripts::Gorvane::Gates::GateObstacle;
using Game::Scripts::Gorvane::Gates::GateType;
using Game::Scripts::Gorvane::Gates::RatioGate;
using Game::Scripts::Gorvane::Gates::RatioGateDatabase;

class RatioGateTest : public GameFixture {
protected:
    // A gate sized by a one-band table of `total`, opened (no obstacle) unless `guarded`.
    RatioGate* Gate(int total, int teamPercent, float multiply, bool guarded = false) {
        database = std::make_unique<RatioGateDatabase>();
        // One band from 0 to a million covers any damage a test squad is likely to have, so the
        // total doesn't depend on the soldiers. The same multiplier serves for rate and range.
        database->ratioGateInfos = {{{0.0f, 1e6f}, total, multiply, multiply}};
        auto* gate = Place<RatioGate>("RatioGate", {0.0f, 0.0f, 60.0f});
        gate->ratioGateDatabase = database.get();
        gate->initialTeamPercentage = teamPercent;
        gate->gateObstacle->obstacleActivate = guarded;
        // The split is worked out here, so the table, the percentage and the obstacle flag must be
        // set before this call.
        gate->OnLevelStart();
        return gate;
    }
    void Settle() { Frames(20); }

    // Owned by the fixture because the gate is handed just the address. It outlives TearDown, and
    // the next Gate call replaces it.
    std::unique_ptr<RatioGateDatabase> database;
};

TEST_F(RatioGateTest, LevelStartSplitsTheTotalInWholeNumbers) {
    // The team share is cut to a whole number and the personal side takes the rest: 33 percent of
    // 10 is 3.3, giving 3 and 7, so the two still add up to the total.
    const struct {
        int total, percent;
        float team, personal;
    } cases[] = {{50, 30, 15.0f, 35.0f}, {10, 33, 3.0f, 7.0f}, {20, 0, 0.0f, 20.0f}};
    for (const auto& c : cases) {
        RatioGate* gate = Gate(c.total, c.percent, 1.0f);
        EXPECT_FLOAT_EQ(gate->CurrentTeam(), c.team) << c.total << " " << c.percent;
        EXPECT_FLOAT_EQ(gate->CurrentPersonal(), c.personal);
        // This field goes in as a percentage and comes out as the team's amount: 30 percent of 50
        // leaves 15 in it.
        EXPECT_EQ(gate->initialTeamPercentage, static_cast<int>(c.team));
        EXPECT_EQ(gate->initialPersonalPercentage, static_cast<int>(c.personal));
    }
    RatioGate* gate = Gate(50, 30, 1.0f);
    EXPECT_EQ(gate->teamValueText->Text(), "+15");
    EXPECT_EQ(gate->personalValueText->Text(), "+35");
}

TEST_F(RatioGateTest, ShotsShiftTheSplitAndTheGrowingSideCanOutgrowTheTotal) {
    RatioGate* gate = Gate(100, 95, 1.0f);
    const float divider = gate->dynamicPipe->Position().x;
    // A team-half hit of 10 outgrows the total: the total follows, the other side is emptied.
    gate->OnTriggerEnter(ColliderOf(Shot({divider - 1.0f, 1.0f, 59.5f}, 10.0f)));
    // The sides start at 95 and 5. Taking 10 from the 5 stops at 0 instead of going negative.
    EXPECT_FLOAT_EQ(gate->CurrentTeam(), 105.0f);
    EXPECT_FLOAT_EQ(gate->CurrentPersonal(), 0.0f);
    EXPECT_EQ(gate->MaxValue(), 105);
    // The divider has to finish moving before its position is read again for the next shot.
    Settle();
    EXPECT_FLOAT_EQ(gate->teamPivot->LocalScale().x, gate->gateScaleRange.y);
    EXPECT_EQ(gate->personalValueText->Text(), "0");
    // Exactly at the divider counts for the Personal side, which now outgrows the total.
    const float moved = gate->dynamicPipe->Position().x;
    gate->OnTriggerEnter(ColliderOf(Shot({moved, 1.0f, 59.5f}, 110.0f)));
    EXPECT_FLOAT_EQ(gate->CurrentPersonal(), 110.0f);
    EXPECT_FLOAT_EQ(gate->CurrentTeam(), 0.0f);
    EXPECT_EQ(gate->MaxValue(), 110);
    // From team 0 a team hit of 4 takes 4 from the Personal side.
    gate->OnTriggerEnter(ColliderOf(Shot({-3.9f, 1.0f, 59.5f}, 4.0f)));
    // This time nothing outgrows the total of 110, so the sides still add up to it: 4 and 106.
    EXPECT_FLOAT_EQ(gate->CurrentTeam(), 4.0f);
    EXPECT_FLOAT_EQ(gate->CurrentPersonal(), 106.0f);
}

TEST_F(RatioGateTest, TheObstacleAbsorbsHitsButEveryProjectileLeavesPlay) {
    RatioGate* gate = Gate(20, 50, 1.0f, true);
    GateObstacle& obstacle = *gate->gateObstacle;
    ThrowObject& absorbed = Shot({-2.0f, 1.0f, 59.5f}, 3.0f);
    gate->OnTriggerEnter(ColliderOf(absorbed));
    EXPECT_FALSE(absorbed.GetGameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(gate->CurrentTeam(), 10.0f);
    // Stops one hit short of breaking, so that the next shot both opens the obstacle and counts:
    // 10 and 10 become 13 and 7.
    while (obstacle.ObstacleHit() < -1) {
        obstacle.HitObstacle();
    }
    gate->OnTriggerEnter(ColliderOf(Shot({-2.0f, 1.0f, 59.5f}, 3.0f)));
    EXPECT_TRUE(obstacle.completed);
    EXPECT_FLOAT_EQ(gate->CurrentTeam(), 13.0f);
    EXPECT_FLOAT_EQ(gate->CurrentPersonal(), 7.0f);
}

TEST_F(RatioGateTest, ACollectedGateGivesMainSoldiersThePersonalSideAndJoinedOnesTheTeamSide) {
    TeamManagement* squad = level->TeamManagement();
    ASSERT_NE(squad, nullptr);
    ASSERT_EQ(squad->SoldierCount(), 1);
    Soldier* main = squad->SoldierAt(0);
    Soldier& joined = MakeSoldier({0.0f, 0.0f, 2.0f}, false);
    squad->AddSoldier(joined);
    const float mainRange = main->shootMechanism->range;
    const float joinedRange = joined.shootMechanism->range;

    RatioGate* gate = Gate(10, 40, 0.5f);
    gate->gateType = GateType::Range;
    // This one contact rewards the whole squad, including the joined soldier who has not touched
    // the gate. The split is 4 and 6, so at 0.5 the main soldier gains 3 and the joined one 2.
    gate->OnTriggerEnter(ColliderOf(*main));
    gate->OnTriggerEnter(ColliderOf(joined)); // the same step's second contact changes nothing
    EXPECT_TRUE(gate->IsCollected());
    EXPECT_FALSE(gate->IsStunned());
    EXPECT_FLOAT_EQ(main->shootMechanism->range, mainRange + 3.0f);
    EXPECT_FLOAT_EQ(joined.shootMechanism->range, joinedRange + 2.0f);
    EXPECT_FLOAT_EQ(gate->GetTransform().Position().y, -10.0f);
    EXPECT_EQ(HapticsPlayed(engine::HapticPattern::SoftImpact), 1);
}

TEST_F(RatioGateTest, AnIntactObstacleStunsOnceAndGivesNothing) {
    TeamManagement* squad = level->TeamManagement();
    Soldier* main = squad->SoldierAt(0);
    const float rate = main->shootMechanism->rate;
    RatioGate* gate = Gate(10, 40, 0.5f, true);
    // Both contacts come without a frame between them, and the gate must answer just the first:
    // one Failure pulse, no bonus, and the gate dropped out of the way.
    gate->OnTriggerEnter(ColliderOf(*main));
    gate->OnTriggerEnter(ColliderOf(*main));
    EXPECT_TRUE(gate->IsStunned());
    EXPECT_FALSE(gate->CanIStun());
    EXPECT_FLOAT_EQ(main->shootMechanism->rate, rate);
    EXPECT_FLOAT_EQ(gate->GetTransform().Position().y, -10.0f);
    EXPECT_EQ(HapticsPlayed(engine::HapticPattern::Failure), 1);
}

} // namespace gatestest
