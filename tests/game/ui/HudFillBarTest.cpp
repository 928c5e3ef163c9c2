#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/services/Services.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/gates/CollectibleBlock.h"
#include "game/gates/CollectiblePoolManager.h"
#include "game/ui/CollectibleFillArea.h"
#include "game/ui/GamePanel.h"
#include "game/ui/MenuManager.h"
#include "tests/game/ShippedGameTest.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using Game::Scripts::Gorvane::Collectibles::CollectibleBlock;
using Game::Scripts::UI::CollectibleFillArea;
using PlimsettGame::Managers::CollectiblePoolManager;
using PlimsettGame::Managers::MenuManager;

class HudFillBarTest : public gametest::ShippedGameTest {
protected:
};

// The shipped HUD: a block sent to the UI flies to the game panel's bar, which counts its worth
// and shows it on the bar and its captions.
TEST_F(HudFillBarTest, ABlockSentToTheUiFillsTheGamePanelsBar) {
    ASSERT_TRUE(gametest::StartShippedGame());
    Seconds(0.1f);
    const Game::Scripts::UI::GamePanel* hud = MenuManager::Instance()->GamePanel();
    ASSERT_NE(hud, nullptr);
    CollectibleFillArea* bar = hud->collectibleFillArea.Get();
    ASSERT_NE(bar, nullptr);
    ASSERT_GT(bar->NeededCollectibleAmount(), 2);
    ASSERT_NE(bar->currentSoldierLevelText.Get(), nullptr);
    EXPECT_EQ(bar->currentSoldierLevelText->Text(), "LEVEL 1");
    EXPECT_EQ(bar->targetSoldierLevelText->Text(), "LEVEL 2");

    CollectibleBlock* block = CollectiblePoolManager::Instance()->Pull(2);
    ASSERT_NE(block, nullptr);
    block->GoToUi();
    Seconds(block->collectAnimateDuration + 0.5f);
    EXPECT_EQ(bar->CollectedAmount(), 3); // a third-kind block is worth 3
    ASSERT_NE(bar->soldierFillImage.Get(), nullptr);
    EXPECT_GT(bar->soldierFillImage->FillAmount(), 0.0f);
}

} // namespace
