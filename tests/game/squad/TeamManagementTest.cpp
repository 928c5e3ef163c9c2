/*
 * Drives the squad through its whole life in a loaded level: building from the stores, recruiting,
 * buying, closing in at the edges, evolving, losing soldiers, gate effects and treadmills. Most
 * tests write to the stores first if they need to, call Load, then act on the team and read the
 * result from slots, soldiers, level state or the saved slot list. That saved list is kept apart
 * from the slots in use, and several tests check that the two may differ.
 */
#include "tests/game/squad/TeamFixture.h"

#include "engine/core/Log.h"
#include "framework/core/DefaultKeys.h"
#include "game/play/MoveParent.h"
#include "game/squad/ShootMechanism.h"
#include "game/squad/Treadmill.h"

#include <vector>

namespace squadtest {
namespace {

using Game::Scripts::Gorvane::Treadmill;
using Game::Scripts::Gorvane::Gates::GateType;
using PlimsettGame::Utilities::DefaultKeys;

class TeamManagementTest : public TeamFixture {};

TEST_F(TeamManagementTest, AFreshInstallBuildsOneMainSoldierInSlotZeroAtTheInitialLevel) {
    TeamManagement& squad = Load();
    ASSERT_EQ(squad.SoldierCount(), 1);
    Soldier& first = *squad.SoldierAt(0);
    EXPECT_EQ(Slot(0).GetSoldier(), &first);
    EXPECT_EQ(first.GetTransform().Parent(), &Slot(0).GetTransform());
    EXPECT_EQ(first.GetTransform().LocalPosition(), engine::Vector3::Zero());
    EXPECT_EQ(first.GetLevel(), 1);
    EXPECT_TRUE(first.IsItMainSoldier());
    EXPECT_TRUE(first.AmIInTeam());
    EXPECT_EQ(squad.soldierPointInfos, std::vector<int>{0});
}

TEST_F(TeamManagementTest, StoredSlotsAndLevelRebuildTheSquadSkippingSlotsTheFormationLacks) {
    // Only slots 0 to 3 exist, so 9 has no place and the second 3 finds its slot occupied; three
    // soldiers remain from five entries.
    Saves().SetIntList(DefaultKeys::SoldierCountKey, {0, 3, 9, 2, 3});
    Settings().SetInt(DefaultKeys::SoldierLevelKey, 7); // beyond the table: its last row
    // Opened before Load, because the warnings are written while the squad is being built.
    engine::LogCapture log;
    TeamManagement& squad = Load();
    ASSERT_EQ(squad.SoldierCount(), 3);
    for (int slot : {0, 3, 2}) {
        ASSERT_NE(Slot(slot).GetSoldier(), nullptr) << slot;
        EXPECT_EQ(Slot(slot).GetSoldier()->GetLevel(), 2);
    }
    EXPECT_EQ(Slot(1).GetSoldier(), nullptr);
    EXPECT_EQ(log.CountAt(engine::LogLevel::Warning), 2); // slot 9 and the second slot 3
    // Skipped entries are not removed from the save; rebuilding the squad leaves the stored list
    // as it was.
    EXPECT_EQ(Saves().GetIntList(DefaultKeys::SoldierCountKey), (std::vector<int>{0, 3, 9, 2, 3}));
}

TEST_F(TeamManagementTest, RecruitsTakeTheFirstFreeSlotRunThereAndShootUntilTheSquadIsFull) {
    TeamManagement& squad = Load();
    Soldier& recruit = MakeRecruit();
    squad.AddSoldier(recruit);
    EXPECT_EQ(Slot(1).GetSoldier(), &recruit);
    EXPECT_TRUE(recruit.AmIInTeam());
    EXPECT_FALSE(recruit.IsItMainSoldier());
    // Time for the run: the recruit is parented to the slot at once, but its local position
    // reaches zero only by moving there.
    Seconds(2.0f);
    EXPECT_LT(recruit.GetTransform().LocalPosition().Magnitude(), 1e-3f);
    EXPECT_EQ(recruit.GetSoldierState(), Game::Scripts::Gorvane::Soldiers::SoldierState::Shoot);

    // With slots 0 and 1 held, these two fill slots 2 and 3.
    squad.AddSoldier(MakeRecruit());
    squad.AddSoldier(MakeRecruit());
    ASSERT_EQ(squad.SoldierCount(), 4);
    Soldier& extra = MakeRecruit();
    // The id is taken while the recruit still exists, because the reference cannot be used once
    // the object is destroyed.
    const engine::ObjectId extraId = extra.GetGameObject().Id();
    squad.AddSoldier(extra);
    Frame();
    EXPECT_EQ(engine::Object::Find(extraId), nullptr); // a full squad takes nobody
    EXPECT_EQ(squad.SoldierCount(), 4);
    EXPECT_EQ(squad.GetAvailableSoldierSlot(), &Slot(3)); // every slot taken: the last one
}

TEST_F(TeamManagementTest, ABoughtSoldierTakesAFreeSlotTheStoreDoesNotListYet) {
    TeamManagement& squad = Load();
    // The number is the wanted slot, not a level. This overload makes a main soldier and writes
    // the slot to the save, unlike the one that takes a recruit.
    squad.AddSoldier(2);
    EXPECT_TRUE(Slot(2).GetSoldier()->IsItMainSoldier());
    squad.AddSoldier(2); // taken: the next free one
    ASSERT_NE(Slot(3).GetSoldier(), nullptr);
    EXPECT_EQ(Saves().GetIntList(DefaultKeys::SoldierCountKey), (std::vector<int>{0, 2, 3}));

    // A main soldier lost this level leaves its slot empty, but the slot stays its own.
    squad.RemoveSoldier(*Slot(0).GetSoldier(), 0.0f, false);
    // Slot 0 is empty but still listed in the save, so the purchase passes over it and lands in
    // slot 1.
    squad.AddSoldier(0);
    EXPECT_EQ(Slot(0).GetSoldier(), nullptr);
    EXPECT_NE(Slot(1).GetSoldier(), nullptr);
    EXPECT_EQ(Saves().GetIntList(DefaultKeys::SoldierCountKey), (std::vector<int>{0, 2, 3, 1}));

    engine::LogCapture log;
    // Slots 1 to 3 are occupied and slot 0 is still listed, so there is nothing left to sell: one
    // warning, and the list does not grow.
    squad.AddSoldier(1); // nothing free that the store does not hold
    EXPECT_EQ(log.CountAt(engine::LogLevel::Warning), 1);
    EXPECT_EQ(Saves().GetIntList(DefaultKeys::SoldierCountKey), (std::vector<int>{0, 2, 3, 1}));
}

TEST_F(TeamManagementTest, SlotsCloseInNearEitherEdgeAndHoldTheirPlaceAtTheLevelEnd) {
    Saves().SetIntList(DefaultKeys::SoldierCountKey, {0, 3});
    Load();
    struct Case {
        float steering;
        float outer; // slot 0's local x (its range is -1.5 to -0.375)
    };
    // The steering limit is 3 and the squeeze covers the last unit before it. At 2.5 it is half
    // done: -1.5 plus half of 1.125 gives -0.9375. Slot 3 mirrors slot 0, and the left edge acts
    // like the right one.
    for (const Case& c : {Case{1.0f, -1.5f}, Case{2.0f, -1.5f}, Case{2.5f, -0.9375f}, Case{3.0f, -0.375f},
                          Case{-3.0f, -0.375f}, Case{-2.5f, -0.9375f}}) {
        Steering().SetPosition({c.steering, 0.0f, 0.0f});
        Frame();
        EXPECT_NEAR(Slot(0).GetTransform().LocalPosition().x, c.outer, 1e-4f) << c.steering;
        EXPECT_NEAR(Slot(3).GetTransform().LocalPosition().x, -c.outer, 1e-4f) << c.steering;
    }
    EXPECT_FLOAT_EQ(Slot(1).GetTransform().LocalPosition().x, -0.5f); // empty slots stay
    // The last case left slot 0 at -0.9375. Inside the middle zone the slots are not moved at all,
    // so that value stays instead of going back to -1.5.
    Steering().SetPosition({1.0f, 0.0f, 0.0f}); // back near the centre: the last place is kept
    Frame();
    EXPECT_NEAR(Slot(0).GetTransform().LocalPosition().x, -0.9375f, 1e-4f);

    // The level end brings the slot from -0.9375 to the narrow end of its range, -0.375, within 18
    // frames.
    Slot(0).OnLevelEndStart();
    Seconds(0.3f);
    EXPECT_NEAR(Slot(0).GetTransform().LocalPosition().x, -0.375f, 1e-4f);
    Steering().SetPosition({3.0f, 0.0f, 0.0f});
    Frame();
    EXPECT_NEAR(Slot(0).GetTransform().LocalPosition().x, -0.375f, 1e-4f);
}

TEST_F(TeamManagementTest, AnEvolutionSpinsInTheNextLevelKeepingGainsAndTheMainFlag) {
    TeamManagement& squad = Load();
    Level_()->OnFirstTouch();
    Soldier& old = *squad.SoldierAt(0);
    // Gains picked up during the level live on the soldier's own weapon, so the replacement must
    // be given them explicitly.
    old.shootMechanism->UpdateRate(0.5f);
    old.shootMechanism->UpdateRange(4.0f);
    Soldier& recruit = MakeRecruit(2); // the top level stays the top level
    squad.AddSoldier(recruit);
    // Lets the recruit reach its slot before the evolution begins.
    Seconds(1.5f);
    squad.UpdateSoldierTemporarily();
    EXPECT_EQ(old.GetSoldierState(), Game::Scripts::Gorvane::Soldiers::SoldierState::Idle);
    // Longer than the 0.4 seconds of evolveDuration, so the spin is over and the new soldier is in
    // place.
    Seconds(0.5f);
    Soldier* evolved = Slot(0).GetSoldier();
    ASSERT_NE(evolved, nullptr);
    // Evolving swaps in another object, so only the address of the old soldier is compared from
    // here on.
    EXPECT_NE(evolved, &old);
    EXPECT_EQ(evolved->GetLevel(), 2);
    EXPECT_TRUE(evolved->IsItMainSoldier());
    EXPECT_FLOAT_EQ(evolved->GetExtraRate(), 0.5f);
    EXPECT_FLOAT_EQ(evolved->GetExtraRange(), 4.0f);
    EXPECT_EQ(evolved->GetSoldierState(), Game::Scripts::Gorvane::Soldiers::SoldierState::Shoot);
    // The spin turns the slot itself and must leave it unrotated, or the new soldier would face
    // the wrong way.
    EXPECT_EQ(Slot(0).GetTransform().LocalRotation(), engine::Quaternion::Identity());
    Soldier* top = Slot(1).GetSoldier();
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->GetLevel(), 2);
    EXPECT_FALSE(top->IsItMainSoldier());
    EXPECT_EQ(squad.SoldierCount(), 2);
}

TEST_F(TeamManagementTest, ASoldierThatDiesDuringTheSpinIsNotBroughtBack) {
    TeamManagement& squad = Load();
    Level_()->OnFirstTouch();
    Soldier& old = *squad.SoldierAt(0);
    squad.UpdateSoldierTemporarily();
    // A quarter of the 0.4 second spin, so the soldier dies with the swap still ahead.
    Seconds(0.1f);
    old.Dead();
    squad.RemoveSoldier(old, 3.0f, true);
    // Runs past the moment when the swap would have happened. The slot must stay empty and still
    // end its evolving state.
    Seconds(0.6f);
    EXPECT_EQ(Slot(0).GetSoldier(), nullptr);
    EXPECT_EQ(squad.SoldierCount(), 0);
    EXPECT_FALSE(Slot(0).IsEvolving());
}

TEST_F(TeamManagementTest, OnlyTheLastSoldierSpentAtTheLevelEndWinsTheLevel) {
    Saves().SetIntList(DefaultKeys::SoldierCountKey, {0, 1});
    TeamManagement& squad = Load();
    Level_()->OnFirstTouch();
    squad.RemoveSoldier(*squad.SoldierAt(0), 0.0f, false);
    // Removing a soldier moves the others up, so index 0 now means the second one.
    squad.RemoveSoldier(*squad.SoldierAt(0), 0.0f, false);
    EXPECT_EQ(Level_()->state, Level::State::Started); // an empty squad outside the level end
    squad.AddSoldier(MakeRecruit());
    squad.AddSoldier(MakeRecruit());
    // Fetched before the next removal, which would shift it to index 0.
    Soldier& last = *squad.SoldierAt(1);
    // The last argument marks a soldier spent at the level end. One is still standing, so the
    // level goes on.
    squad.RemoveSoldier(*squad.SoldierAt(0), 3.0f, true);
    EXPECT_EQ(Level_()->state, Level::State::Started);
    squad.RemoveSoldier(last, 3.0f, true);
    EXPECT_EQ(Level_()->state, Level::State::Succeed);
    EXPECT_EQ(last.GetTransform().Parent(), nullptr);
    EXPECT_FALSE(last.IsBeingDestroyed()); // it falls for 3 seconds first

    Soldier& late = MakeRecruit(); // after the win nobody joins or evolves
    const engine::ObjectId lateId = late.GetGameObject().Id();
    squad.AddSoldier(late);
    squad.AddSoldier(1);
    Frame();
    EXPECT_EQ(engine::Object::Find(lateId), nullptr);
    EXPECT_EQ(squad.SoldierCount(), 0);
    // The refused purchase did not reach the save either.
    EXPECT_EQ(Saves().GetIntList(DefaultKeys::SoldierCountKey), (std::vector<int>{0, 1}));
}

TEST_F(TeamManagementTest, GateEffectsGiveMainAndJoinedSoldiersTheirOwnValues) {
    TeamManagement& squad = Load();
    Soldier& main = *squad.SoldierAt(0);
    Soldier& joined = MakeRecruit();
    squad.AddSoldier(joined);
    // The first value goes to joined soldiers and the second to main ones. From a rate of 1 the
    // joined soldier gets 1.25 and the main one 2; from a range of 10 they get 12 and 13.
    squad.EffectedSoldiers(GateType::FireRate, 0.25f, 1.0f);
    squad.EffectedSoldiers(GateType::Range, 2.0f, 3.0f);
    EXPECT_FLOAT_EQ(main.shootMechanism->rate, 2.0f);
    EXPECT_FLOAT_EQ(joined.shootMechanism->rate, 1.25f);
    EXPECT_FLOAT_EQ(main.shootMechanism->range, 13.0f);
    EXPECT_FLOAT_EQ(joined.shootMechanism->range, 12.0f);
    // Not a sum over soldiers: the main one deals 3 and the joined one 2, which would add up to 5,
    // while the expected total is 3 times 2, or 6.
    EXPECT_FLOAT_EQ(squad.GetTotalDamage(), 3.0f * 2.0f); // the first soldier's damage times two
}

TEST_F(TeamManagementTest, LeavingATreadmillOtherThanTheLastOneEnteredKeepsItsSpeed) {
    TeamManagement& squad = Load();
    auto* mover = Level_()->MoveParent();
    engine::GameObject* holder = engine::GameObject::Create("Treadmills");
    auto* fast = holder->AddComponent<Treadmill>();
    auto* slow = holder->AddComponent<Treadmill>();
    slow->direction = Treadmill::Direction::Backward;
    squad.EntryTreadmill(*fast);
    EXPECT_FLOAT_EQ(mover->LastTargetSpeed(), 14.0f);
    squad.EntryTreadmill(*slow);
    // The slow one was entered later, so leaving the fast one changes nothing. Only leaving the
    // slow one brings the normal speed of 9 back.
    squad.ExitTreadmill(*fast);
    EXPECT_FLOAT_EQ(mover->LastTargetSpeed(), 5.0f);
    squad.ExitTreadmill(*slow);
    EXPECT_FLOAT_EQ(mover->LastTargetSpeed(), 9.0f);
}

} // namespace
} // namespace squadtest
