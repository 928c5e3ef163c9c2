/*
 * Tests the pieces lying along the track, treadmills and waiting areas, against a running level
 * and its real squad. Trigger callbacks are called directly with a chosen collider, so the order
 * of entering and leaving is exact and does not depend on physics. The effects are then read from
 * the track follower's speed, the squad's count and the recruits' parents and states.
 */
#include "tests/game/gates/GameFixture.h"

#include "engine/path/Spline.h"
#include "engine/path/SplineFollower.h"
#include "game/play/MoveParent.h"
#include "game/settings/GameSettings.h"
#include "game/squad/MiniArea.h"
#include "game/squad/SoldierState.h"
#include "game/squad/TeamManagement.h"
#include "game/squad/Treadmill.h"

namespace gatestest {

using Game::Scripts::Gorvane::MiniArea;
using Game::Scripts::Gorvane::TeamManagement;
using Game::Scripts::Gorvane::Treadmill;
using Game::Scripts::Gorvane::Soldiers::SoldierState;

class TrackPiecesTest : public GameFixture {
protected:
    // Reads the follower itself, so a speed counts only once it has reached the object that moves
    // along the track.
    float TrackSpeed() const { return level->MoveParent()->followingController->Speed(); }
    engine::Collider& SquadCollider() const { return ColliderOf(*level->TeamManagement()); }
};

TEST_F(TrackPiecesTest, TreadmillsChangeTheSpeedAndTheOneEnteredLastKeepsIt) {
    const auto* settings = Game::Settings::GameSettings::Current();
    auto* fast = Place<Treadmill>("TreadmillForward", {0.0f, 0.0f, 60.0f});
    auto* slow = Place<Treadmill>("TreadmillBackward", {0.0f, 0.0f, 70.0f});
    // Taken before any treadmill is entered, as the value that the last exit must restore.
    const float normal = TrackSpeed();
    // Only the piece of its own direction shows.
    EXPECT_TRUE(slow->treadmillPieces[1]->ActiveSelf());
    // Piece 0 belongs to the forward direction and piece 1 to the backward one.
    EXPECT_FALSE(slow->treadmillPieces[0]->ActiveSelf());
    EXPECT_TRUE(fast->treadmillPieces[0]->ActiveSelf());

    fast->OnTriggerEnter(SquadCollider());
    EXPECT_FLOAT_EQ(TrackSpeed(), settings->fiverSpeed);
    slow->OnTriggerEnter(SquadCollider());
    EXPECT_FLOAT_EQ(TrackSpeed(), settings->slowlySpeed);
    fast->OnTriggerExit(SquadCollider()); // overlapping: the later one still holds the squad
    EXPECT_FLOAT_EQ(TrackSpeed(), settings->slowlySpeed);
    slow->OnTriggerExit(SquadCollider());
    EXPECT_FLOAT_EQ(TrackSpeed(), normal);
    // Other colliders do nothing.
    fast->OnTriggerEnter(ColliderOf(MakeSoldier({0.0f, 0.0f, 60.0f})));
    EXPECT_FLOAT_EQ(TrackSpeed(), normal);
}

TEST_F(TrackPiecesTest, RecruitsWaitAtThePointsInTurnAndJoinWhenARunningSquadMemberPasses) {
    auto* area = Place<MiniArea>("WaitingArea", {0.0f, 0.0f, 60.0f});
    const size_t points = area->waitingPoints.size();
    std::vector<Soldier*> recruits;
    // One recruit more than there are points. With three points, for example, the fourth has index
    // 3, which min turns into 2, so it shares the last point.
    for (size_t i = 0; i < points + 1; ++i) {
        recruits.push_back(&MakeSoldier({6.5f, 0.0f, 58.0f}, false));
        EXPECT_EQ(area->GetWaitingPoint(*recruits.back()),
                  area->waitingPoints[std::min(i, points - 1)].Get());
    }
    // A recruit already waiting is refused and keeps riding.
    EXPECT_EQ(area->GetWaitingPoint(*recruits.front()), nullptr);
    // The refused second request did not add the recruit to the queue again.
    EXPECT_EQ(area->WaitingCount(), static_cast<int>(points + 1));

    TeamManagement* squad = level->TeamManagement();
    const int before = squad->SoldierCount();
    // A squad member that is not running (idle) does not set it off.
    Soldier& idle = MakeSoldier({0.0f, 0.0f, 60.0f});
    area->OnTriggerExit(ColliderOf(idle));
    EXPECT_FALSE(area->HasDetectedSquad());

    Soldier* runner = squad->SoldierAt(0);
    // Shooting counts as running here, and it is what sets this soldier apart from the idle one
    // above.
    runner->UpdateSoldierState(SoldierState::Shoot);
    area->OnTriggerExit(ColliderOf(*runner));
    EXPECT_TRUE(area->HasDetectedSquad());
    EXPECT_EQ(area->WaitingCount(), 0);
    // Everybody who waited joins at once, including the one sharing the last point.
    EXPECT_EQ(squad->SoldierCount(), before + static_cast<int>(points + 1));
    EXPECT_TRUE(recruits.back()->AmIInTeam());
    // The area was placed at height 0 and sinks to -5 once it has been used.
    EXPECT_FLOAT_EQ(area->GetTransform().Position().y, -5.0f);
    // Once is all: a later pass changes nothing.
    area->OnTriggerExit(ColliderOf(*runner));
    EXPECT_EQ(squad->SoldierCount(), before + static_cast<int>(points + 1));
}

TEST_F(TrackPiecesTest, ARidingRecruitRunsToItsWaitingPointAndASquadMemberTakesNone) {
    auto* area = Place<MiniArea>("WaitingArea", {0.0f, 0.0f, 60.0f});
    Soldier& recruit = MakeSoldier({6.5f, 0.0f, 57.0f}, false);
    // Sets the recruit riding first, the state in which it would meet an area on the track.
    recruit.GoToLevelEnd();
    recruit.OnTriggerEnter(ColliderOf(*area));
    EXPECT_EQ(recruit.GetTransform().Parent(), area->waitingPoints[0].Get());
    // One and a half seconds at 60 frames per second, enough to run to the point and come to rest
    // there as idle.
    Frames(90);
    EXPECT_LT(recruit.GetTransform().LocalPosition().Magnitude(), 0.01f);
    EXPECT_EQ(recruit.GetSoldierState(), SoldierState::Idle);
    // Entering again (a second collider, say) keeps it where it is.
    recruit.OnTriggerEnter(ColliderOf(*area));
    EXPECT_EQ(recruit.GetTransform().Parent(), area->waitingPoints[0].Get());

    Soldier& member = MakeSoldier({3.0f, 0.0f, 59.0f});
    member.OnTriggerEnter(ColliderOf(*area));
    // Still only the first recruit: someone already in the squad is not queued.
    EXPECT_EQ(area->WaitingCount(), 1);
}

TEST_F(TrackPiecesTest, AnAreaWithoutPointsSendsTheRecruitStraightToTheSquad) {
    const engine::LogCapture log;
    auto* area = Place<MiniArea>("WaitingArea", {0.0f, 0.0f, 60.0f});
    // Emptied after placing, so that the request below finds no point to give out.
    area->waitingPoints.clear();
    Soldier& recruit = MakeSoldier({6.5f, 0.0f, 58.0f}, false);
    // Null does not mean that the recruit was turned away here: it has already been passed to the
    // squad, as the next check shows.
    EXPECT_EQ(area->GetWaitingPoint(recruit), nullptr);
    EXPECT_TRUE(recruit.AmIInTeam());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no waiting points"));
}

} // namespace gatestest
