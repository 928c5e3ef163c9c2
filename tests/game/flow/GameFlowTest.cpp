/*
 * Plays the shipped levels headless and checks what comes of stored progress, clicks, a level
 * change and a fading arch. A test writes any settings it needs first, then calls Start, then
 * moves time on with Frames, which feeds the mouse and steps the runtime by a sixtieth of a
 * second. Results are read back from the level manager, the settings double, the captured log and
 * a renderer's drawn material.
 */
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/services/Services.h"
#include "engine/storage/SettingsStore.h"
#include "game/GameStart.h"
#include "game/levels/LevelManager.h"
#include "game/play/Fader.h"
#include "tests/game/ShippedGameTest.h"

#include <algorithm>

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using Game::Scripts::LevelManagement::Level;
using Game::Scripts::LevelManagement::LevelManager;

// The shipped content, played headless through the same start-up as the game.
class GameFlowTest : public gametest::ShippedGameTest {
protected:
    bool Start() { return gametest::StartShippedGame(); }
    // Press and release act in the first frame of the call only. A press is not undone here, so
    // the button stays down until a later call passes release.
    static void Frames(int count, bool press = false, bool release = false) {
        for (int i = 0; i < count; ++i) {
            engine::Input::NewFrame(1.0f / 60.0f);
            if (i == 0 && press) {
                engine::Input::FeedMousePosition({540, 700});
                engine::Input::FeedMouseButton(0, true);
            }
            if (i == 0 && release) {
                engine::Input::FeedMouseButton(0, false);
            }
            engine::Runtime::Get().Step(1.0f / 60.0f);
        }
    }
};

TEST_F(GameFlowTest, TheStoredLevelLoadsAndAClickStartsIt) {
    engine::LogCapture log;
    // The index counts from 0 and the displayed number from 1, so 2 and 3 both stand for Level3.
    doubles->settings.SetInt(LevelManager::CurrentLevelIndexKey, 2);
    doubles->settings.SetInt(LevelManager::DisplayingLevelKey, 3);
    ASSERT_TRUE(Start());
    Frames(3);
    LevelManager* manager = LevelManager::Instance();
    ASSERT_NE(manager->CurrentLevel(), nullptr);
    EXPECT_EQ(manager->CurrentTemplate()->Name(), "Level3");
    EXPECT_EQ(manager->CurrentLevel()->state, Level::State::Loaded);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Level 3 Loaded"));

    // The state is checked while the button is still down: the press starts the level, not the
    // release.
    Frames(2, true);
    EXPECT_EQ(manager->CurrentLevel()->state, Level::State::Started);
    Frames(2, false, true);
    // A second click does nothing more.
    Frames(2, true);
    EXPECT_EQ(manager->CurrentLevel()->state, Level::State::Started);
    EXPECT_EQ(log.CountAt(engine::LogLevel::Error), 0);
}

TEST_F(GameFlowTest, NextLevelAdvancesTheStoredProgress) {
    ASSERT_TRUE(Start());
    Frames(2);
    LevelManager::Instance()->LoadNextLevel();
    Frames(2);
    EXPECT_EQ(LevelManager::Instance()->CurrentTemplate()->Name(), "Level2");
    EXPECT_EQ(doubles->settings.GetInt(LevelManager::DisplayingLevelKey), 2);
    EXPECT_EQ(doubles->settings.GetInt(LevelManager::CurrentLevelIndexKey), 1);
}

} // namespace

namespace {

TEST_F(GameFlowTest, TheRunnerCameraFadesTheArchItPassesThrough) {
    doubles->settings.SetInt(LevelManager::CurrentLevelIndexKey, 2); // Level3 has an arch
    ASSERT_TRUE(Start());
    Frames(3);
    Frames(2, true);
    Frames(2, false, true);
    const auto* arch = LevelManager::Instance()->CurrentLevel()->GetTransform().Find("Arch");
    ASSERT_NE(arch, nullptr);
    const auto* fader = arch->GetGameObject().GetComponent<Game::Scripts::Play::Fader>();
    ASSERT_NE(fader, nullptr);
    ASSERT_FALSE(fader->Renderers().empty());
    // The minimum over 960 frames, or 16 s, is kept because the arch may be opaque again by the
    // end of the run. A frame in which the renderer handle gives null is skipped.
    float lowest = 1.0f;
    for (int i = 0; i < 60 * 16; ++i) {
        Frames(1);
        if (const engine::Renderer* renderer = fader->Renderers().front().Get()) {
            lowest = std::min(lowest, renderer->DrawnMaterial().GetColor().a);
        }
    }
    EXPECT_LT(lowest, 0.5f);
}

} // namespace
