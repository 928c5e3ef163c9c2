/*
 * Checks the bar that collects blocks and evolves the squad: its labels, the amount it needs, its
 * fill, its pulse and the flight of a block to it. A test picks the stored soldier level through
 * StartAtLevel, then adds amounts directly or by hitting a collectible, and steps frames for the
 * parts that are animated. Amounts and levels change at once, while the fill image and the
 * soldiers in the slots take time.
 */
#include "tests/game/gates/CollectibleFixture.h"

#include "engine/services/RecordingHaptics.h"
#include "framework/core/DefaultKeys.h"
#include "game/play/PlayerFollower.h"
#include "game/squad/Soldier.h"
#include "game/squad/SoldierSlot.h"

#include <cmath>

namespace collecttest {

using PlimsettGame::Utilities::DefaultKeys;

class FillBarTest : public CollectibleFixture {
protected:
    // The level is stored first because the squad and the bar read it as they start. It counts
    // from 0 while the labels count from 1, so 2 shows as LEVEL 3.
    void StartAtLevel(int storedLevel) {
        Settings().SetInt(DefaultKeys::SoldierLevelKey, storedLevel);
        StartGame();
    }
    // Gives -1 for an empty slot, which no soldier template uses as its level.
    int SlotLevel(int slot) const {
        const auto* soldier = team->soldierPoints[static_cast<size_t>(slot)]->GetSoldier();
        return soldier != nullptr ? soldier->GetLevel() : -1;
    }
};

TEST_F(FillBarTest, TheBarShowsTheStoredLevelAndTheNextAndNeedsTheRowItLeadsTo) {
    StartAtLevel(2);
    EXPECT_EQ(fill->currentSoldierLevelText->Text(), "LEVEL 3");
    EXPECT_EQ(fill->targetSoldierLevelText->Text(), "LEVEL 4");
    EXPECT_EQ(fill->NeededCollectibleAmount(), 10);
    fill->IncreaseCollectedAmount(5);
    // The image moves to its new value over time; 5 of 10 settles at 0.5.
    Frames(20);
    EXPECT_FLOAT_EQ(fill->soldierFillImage->FillAmount(), 0.5f);

    fill->OnLevelLoad(); // the next level starts again from the stored level, empty
    EXPECT_EQ(fill->CollectedAmount(), 0);
    EXPECT_EQ(fill->CurrentSoldierIndex(), 2);
}

TEST_F(FillBarTest, AFullBarEvolvesTheSquadOnceAndDropsTheSurplus) {
    StartAtLevel(0);
    ASSERT_EQ(fill->NeededCollectibleAmount(), 6);
    ASSERT_EQ(SlotLevel(0), 0);
    Frames(10); // past the pulse gap that follows the start
    fill->IncreaseCollectedAmount(4);
    EXPECT_EQ(upgrades.count, 0);
    // 4 and 3 make 7 against the 6 needed. The bar evolves and starts again from 0, and the extra
    // 1 is lost.
    fill->IncreaseCollectedAmount(3);
    EXPECT_EQ(fill->CurrentSoldierIndex(), 1);
    EXPECT_EQ(fill->CollectedAmount(), 0); // not 1
    EXPECT_EQ(upgrades.count, 1);
    ASSERT_FALSE(doubles->haptics.Records().empty()); // felt as well as seen
    EXPECT_EQ(doubles->haptics.Records().back().pattern, engine::HapticPattern::Success);
    EXPECT_EQ(fill->NeededCollectibleAmount(), 8);
    EXPECT_EQ(fill->targetSoldierLevelText->Text(), "LEVEL 3");
    // 0.5 s, enough for the slots' evolve time of 0.2 s.
    Frames(30);
    EXPECT_EQ(SlotLevel(0), 1);
    // The evolution lasts for this level only.
    EXPECT_EQ(Settings().GetInt(DefaultKeys::SoldierLevelKey), 0);
}

TEST_F(FillBarTest, AtTheTopLevelEveryFillEvolvesAgainAgainstTheLastRow) {
    StartAtLevel(4);
    EXPECT_EQ(fill->NeededCollectibleAmount(), 12);
    for (int fills = 1; fills <= 2; ++fills) {
        fill->IncreaseCollectedAmount(12);
        EXPECT_EQ(upgrades.count, fills);
        EXPECT_EQ(fill->NeededCollectibleAmount(), 12);
    }
    // Two fills took the index from 4 to 6, past the five rows of the table, while the needed
    // amount stayed at the last row's 12.
    EXPECT_EQ(fill->currentSoldierLevelText->Text(), "LEVEL 7");
}

TEST_F(FillBarTest, ARowNeedingNothingFillsAtTheFirstBlockWithoutDividingByZero) {
    const engine::LogCapture refused; // the content check reports the row; the game still runs it
    engine::ResourceStore::Get().AddText("Free", R"({ "type": "SoldierDatabase", "fields": { "soldierItems": [
        { "template": "Soldier0", "neededCollectibleAmount": 0 } ] } })");
    StartAtLevel(0);
    fill->soldierDatabase = engine::ResourceStore::Get().Find<SoldierDatabase>("Free");
    // The table was swapped after the start, so the bar has to load again to take its amount from
    // the new one.
    fill->OnLevelLoad();
    Frames(20);
    EXPECT_FLOAT_EQ(fill->soldierFillImage->FillAmount(), 1.0f);
    fill->IncreaseCollectedAmount(1);
    EXPECT_EQ(upgrades.count, 1);
    Frames(20);
    // A fill worked out as 0 divided by 0 would be NaN and fail here.
    EXPECT_TRUE(std::isfinite(fill->soldierFillImage->FillAmount()));
}

TEST_F(FillBarTest, PulsesAskedForDuringAPulseAreDropped) {
    StartAtLevel(0);
    const engine::Vector3 rest = fill->GetTransform().LocalScale();
    fill->IncreaseCollectedAmount(1);
    Frame();
    fill->IncreaseCollectedAmount(1); // within the 0.085 s of the first pulse
    Frames(6);                        // 0.117 s: a queued second pulse would still be running
    // A second pulse queued behind the first would run from 0.085 s to 0.17 s, so the scale would
    // not yet be back at rest. The amounts of both calls still count.
    EXPECT_EQ(fill->GetTransform().LocalScale(), rest);
    EXPECT_EQ(fill->CollectedAmount(), 2);
}

TEST_F(FillBarTest, ABlockThatFliesBeforeTheBarsTargetIsPlacedStillLandsOnTheBar) {
    StartAtLevel(0);
    Collectible* collectible = MakeCollectible({{2, 2}});
    collectible->Hit(); // before the level start's delayed placement of the target
    Frames(40);
    // 3 stays below the 6 needed at level 0, so no evolution has emptied the bar before this
    // check.
    EXPECT_EQ(fill->CollectedAmount(), 3); // a kind-2 block is worth 3
    const engine::GameObject* target = engine::GameObject::Find("collectible_item");
    ASSERT_NE(target, nullptr);
    // The target hangs under the camera's follower, so it keeps its place in view while the level
    // runs.
    EXPECT_EQ(target->GetTransform().Parent(),
              &LevelManager::Instance()->CurrentLevel()->PlayerFollower()->GetTransform());
    // The layer took 2 of the 4 blocks. One has come back and the other is still in place.
    EXPECT_EQ(blocks->IdleCount(2), 3);
}

} // namespace collecttest
