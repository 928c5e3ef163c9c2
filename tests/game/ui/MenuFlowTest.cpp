/*
 * Plays the shipped game from its splash scene through menus and levels, feeding mouse clicks and
 * keys into the input and stepping the runtime frame by frame. Most tests get past the splash with
 * StartToLevel and then alternate between an action, a number of frames and checks on panels,
 * level state and stored values. Timing matters throughout: some panels fade or close over time,
 * and a click or key press itself takes two frames. Values a test wants the game to find in the
 * stores are written before the start.
 */
#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/services/Services.h"
#include "engine/storage/SaveStore.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "framework/managers/CurrencyManager.h"
#include "game/GameStart.h"
#include "game/headless/GameSession.h"
#include "game/levels/LevelManager.h"
#include "game/play/PlayerFollower.h"
#include "game/ui/LoadingScreen.h"
#include "game/ui/MenuManager.h"
#include "game/ui/SoldierButton.h"
#include "game/ui/Splash.h"
#include "tests/game/ShippedGameTest.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using Game::Scripts::LevelManagement::Level;
using Game::Scripts::LevelManagement::LevelManager;
using PlimsettGame::Managers::MenuManager;

// The shipped content from its splash scene on, driven by taps and keys as a player would.
class MenuFlowTest : public gametest::ShippedGameTest {
protected:
    void SetUp() override {
        ShippedGameTest::SetUp();
        // A fixed portrait size gives the literal click points below their meaning: x = 540 is the
        // middle of the 1080 width.
        engine::Screen::Set(1080, 1920);
    }
    // Returns while the splash is still up, so that a test can watch the loading frames or change
    // the splash before they run.
    bool Start() { return Game::StartGame(std::string(GORVANE_SOURCE_DIR) + "/content"); }
    // Starts the game and runs until the first level waits for its touch.
    MenuManager* StartToLevel() {
        if (!gametest::StartShippedGame()) {
            return nullptr;
        }
        Frames(1); // the level's start: the panels take their places
        // Null covers both a failed start and a level that is not loaded, so callers need a single
        // assertion.
        return LevelLoaded() ? MenuManager::Instance() : nullptr;
    }
    static bool LevelLoaded() {
        // The manager is searched for instead of taken from Instance(), because this is also asked
        // during the splash, when the answer has to be a plain false if there is no manager yet.
        const auto* manager = engine::Runtime::Get().FindObjectOfType<LevelManager>();
        return manager != nullptr && manager->CurrentLevel() != nullptr &&
               manager->CurrentLevel()->state != Level::State::NotLoaded;
    }
    // Needs a current level, so it is for use after StartToLevel has succeeded.
    static Level::State State() { return LevelManager::Instance()->CurrentLevel()->state; }
    // Adding 0.5 rounds to the nearest frame: 0.7 s is 42 frames, even if the float product falls
    // just short of 42 and would otherwise be cut to 41.
    static void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }
    // A mouse click on a point, press and release a frame apart.
    static void ClickAt(engine::Vector2 point) {
        // NewFrame opens the input frame, the feeds fill it and Step lets the game read it, in
        // that order. Press and release get a frame each so the game can see both changes.
        engine::Input::NewFrame(1.0f / 60.0f);
        engine::Input::FeedMousePosition(point);
        engine::Input::FeedMouseButton(0, true);
        engine::Runtime::Get().Step(1.0f / 60.0f);
        engine::Input::NewFrame(1.0f / 60.0f);
        engine::Input::FeedMouseButton(0, false);
        engine::Runtime::Get().Step(1.0f / 60.0f);
    }
    // A click on the shown UI element of that name; false when none is shown.
    static bool Tap(std::string_view name) {
        // True means that the element was found and clicked, not that it reacted. The test of the
        // invisible Next button depends on this difference.
        const auto point = Game::Headless::GameSession::ResolveTarget(name);
        if (point) {
            ClickAt(*point);
        }
        return point.has_value();
    }
    static void Key(engine::KeyCode key) {
        engine::Input::NewFrame(1.0f / 60.0f);
        engine::Input::FeedKey(key, true);
        engine::Runtime::Get().Step(1.0f / 60.0f);
        engine::Input::NewFrame(1.0f / 60.0f);
        engine::Input::FeedKey(key, false);
        engine::Runtime::Get().Step(1.0f / 60.0f);
    }
    static bool Shown(const Game::Scripts::UI::Panel* panel) { return panel != nullptr && panel->IsShown(); }

    engine::SettingsStore& Settings() { return doubles->settings; }
};

TEST_F(MenuFlowTest, TheSplashFillsItsBarAsContentLoadsThenGivesWayToTheLevel) {
    ASSERT_TRUE(Start());
    auto* screen = engine::Runtime::Get().FindObjectOfType<Game::Scripts::UI::LoadingScreen>();
    ASSERT_NE(screen, nullptr);
    // The loading screen is destroyed during the test, which leaves the raw pointer dangling. The
    // Ref turns false instead, so it is checked before each use of the pointer in the loop.
    const engine::Ref<Game::Scripts::UI::LoadingScreen> alive(screen);
    float previous = 0.0f;
    int risingFrames = 0;
    // The limit of 120 frames, two seconds, ends the loop if loading never finishes; the assertion
    // after it then fails.
    for (int i = 0; i < 120 && !LevelLoaded(); ++i) {
        Frames(1);
        ASSERT_TRUE(alive) << "the bar stays up until the level is there";
        EXPECT_GE(screen->Progress(), previous);
        // Counts the frames in which the bar moved. A bar jumping from empty to full at once would
        // count 1 and miss the minimum of 4.
        risingFrames += screen->Progress() > previous ? 1 : 0;
        previous = screen->Progress();
    }
    ASSERT_TRUE(LevelLoaded());
    EXPECT_GE(risingFrames, 4) << "progress comes in steps as the content loads";
    Seconds(1.0f);
    EXPECT_FALSE(alive) << "gone once the level has loaded";
}

TEST_F(MenuFlowTest, ABadSceneToLoadIsSaidOnTheSplash) {
    engine::LogCapture log;
    ASSERT_TRUE(Start());
    // Changed after the start but before the first frame, while the splash has not yet gone on to
    // load the scene.
    engine::Runtime::Get().FindObjectOfType<Game::Scripts::UI::Splash>()->sceneToLoad = 5;
    Seconds(1.0f);
    auto* screen = engine::Runtime::Get().FindObjectOfType<Game::Scripts::UI::LoadingScreen>();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->Failed());
    EXPECT_NE(screen->statusText->Text().find("Cannot start"), std::string::npos)
        << screen->statusText->Text();
    EXPECT_GE(log.CountAt(engine::LogLevel::Error), 1);
}

TEST_F(MenuFlowTest, PanelsFollowTheLevelAndNextOrTryAgainLoadExactlyOneLevel) {
    // Sets the number shown to the player without touching the stored level index. The two are
    // separate, as the checks after Next show: the number goes from 12 to 13 while the index is 1.
    Settings().SetInt(LevelManager::DisplayingLevelKey, 12);
    MenuManager* menus = StartToLevel();
    ASSERT_NE(menus, nullptr);
    EXPECT_EQ(menus->GamePanel()->levelIndexText->Text(), "LEVEL 12");
    EXPECT_TRUE(Shown(menus->GamePanel()));
    EXPECT_TRUE(Shown(menus->TutorialPanel()));
    // The casts give the braced list one element type; the loop could not deduce one from
    // different panel pointers.
    for (const Game::Scripts::UI::Panel* hidden :
         {static_cast<const Game::Scripts::UI::Panel*>(menus->SettingsPanel()),
          static_cast<const Game::Scripts::UI::Panel*>(menus->LevelSucceededPanel()),
          static_cast<const Game::Scripts::UI::Panel*>(menus->LevelFailedPanel()),
          static_cast<const Game::Scripts::UI::Panel*>(menus->EditorPanel())}) {
        EXPECT_FALSE(Shown(hidden));
    }

    ClickAt({540, 700}); // the open track
    EXPECT_EQ(State(), Level::State::Started);
    EXPECT_FALSE(Shown(menus->TutorialPanel()));

    LevelManager::Instance()->SuccessCurrentLevel();
    Frames(1);
    EXPECT_TRUE(Shown(menus->LevelSucceededPanel()));
    EXPECT_FALSE(Shown(menus->GamePanel()));
    const engine::ui::CanvasGroup* fade = menus->LevelSucceededPanel()->canvasGroup.Get();
    // Together with the frame above this makes 115 frames, about 1.92 s, just inside the two
    // invisible seconds. The tap adds 2 frames and the 0.7 s below another 42, for 159 frames or
    // 2.65 s, when the fade must be complete.
    Seconds(1.9f);
    EXPECT_FLOAT_EQ(fade->Alpha(), 0.0f) << "invisible for 2 s";
    ASSERT_TRUE(Tap("NextButton"));
    EXPECT_EQ(LevelManager::Instance()->DisplayingLevelIdx(), 12) << "an invisible next takes no tap";
    Seconds(0.7f);
    EXPECT_FLOAT_EQ(fade->Alpha(), 1.0f);

    // Two taps before the new level starts go on by one level only.
    menus->LevelSucceededPanel()->NextButtonTapped();
    // No frame runs between the two calls, so the second arrives before the new level has started.
    // If both counted, the number would be 14 and the index 2.
    menus->LevelSucceededPanel()->NextButtonTapped();
    Frames(2);
    EXPECT_EQ(LevelManager::Instance()->DisplayingLevelIdx(), 13);
    EXPECT_EQ(LevelManager::Instance()->CurrentLevelIdx(), 1);
    EXPECT_TRUE(Shown(menus->GamePanel()));
    EXPECT_FALSE(Shown(menus->LevelSucceededPanel()));
    EXPECT_EQ(menus->GamePanel()->levelIndexText->Text(), "LEVEL 13");

    ClickAt({540, 700});
    LevelManager::Instance()->StartCurrentLevelBeforeFail();
    Frames(1);
    EXPECT_EQ(State(), Level::State::Failed);
    EXPECT_TRUE(Shown(menus->LevelFailedPanel()));
    ASSERT_TRUE(Tap("TryAgainButton"));
    // A second request on top of the tap. Trying again must keep index 1 and number 13 however
    // often it is asked for.
    menus->LevelFailedPanel()->TryAgainButtonTapped();
    Frames(2);
    EXPECT_EQ(LevelManager::Instance()->CurrentLevelIdx(), 1);
    EXPECT_EQ(LevelManager::Instance()->DisplayingLevelIdx(), 13);
    EXPECT_EQ(State(), Level::State::Loaded);
    EXPECT_FALSE(Shown(menus->LevelFailedPanel()));
    EXPECT_TRUE(Shown(menus->TutorialPanel()));
}

TEST_F(MenuFlowTest, SettingsPauseTheGameAndClosingResumesEvenWhilePaused) {
    MenuManager* menus = StartToLevel();
    ASSERT_NE(menus, nullptr);
    ASSERT_TRUE(Tap("SettingsButton"));
    EXPECT_EQ(State(), Level::State::Loaded) << "a tap on the settings button does not start the run";
    EXPECT_TRUE(Shown(menus->SettingsPanel()));
    EXPECT_FALSE(menus->GamePanel()->SettingsButtonShown());
    EXPECT_FALSE(Shown(menus->TutorialPanel()));
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    ClickAt({540, 300}); // the dimmed area around the sheet
    EXPECT_EQ(State(), Level::State::Loaded);

    // A switch flips, shows its off marker and is stored at once; the other stays on.
    const auto* soundOff = menus->SettingsPanel()->soundButtonImage->GetTransform().GetChild(0);
    const auto* hapticsOff = menus->SettingsPanel()->hapticButtonImage->GetTransform().GetChild(0);
    EXPECT_FALSE(soundOff->GetGameObject().ActiveSelf());
    ASSERT_TRUE(Tap("SoundButton"));
    EXPECT_TRUE(soundOff->GetGameObject().ActiveSelf());
    EXPECT_FALSE(hapticsOff->GetGameObject().ActiveSelf());
    // The default is 1, so reading 0 proves that the switch was written. No unsaved changes may
    // remain either, which rules out a value held back for a later save.
    EXPECT_EQ(Settings().GetInt("SoundsEnabled", 1), 0);
    EXPECT_EQ(Settings().GetInt("HapticsEnabled", 1), 1);
    EXPECT_FALSE(Settings().HasUnsavedChanges());

    ASSERT_TRUE(Tap("CloseButton"));
    EXPECT_TRUE(Shown(menus->SettingsPanel())) << "up while its closing animation plays";
    Seconds(0.5f); // on real time: the scaled clock stands still
    EXPECT_FALSE(Shown(menus->SettingsPanel()));
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_TRUE(menus->GamePanel()->SettingsButtonShown());
    EXPECT_TRUE(Shown(menus->TutorialPanel())) << "the hint comes back before the first touch";

    // During the run, Escape opens and closes them, and the hint stays away.
    Key(engine::KeyCode::Space);
    EXPECT_EQ(State(), Level::State::Started) << "Space starts the run";
    Key(engine::KeyCode::Escape);
    EXPECT_TRUE(Shown(menus->SettingsPanel()));
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    Key(engine::KeyCode::Escape);
    Seconds(0.5f);
    EXPECT_FALSE(Shown(menus->SettingsPanel()));
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_FALSE(Shown(menus->TutorialPanel()));
}

TEST_F(MenuFlowTest, KeysPressTheFocusedPanelButton) {
    MenuManager* menus = StartToLevel();
    ASSERT_NE(menus, nullptr);
    Key(engine::KeyCode::Return);
    LevelManager::Instance()->SuccessCurrentLevel();
    // Waits past the two seconds in which the success panel is invisible and through its fade, so
    // that Next can take the key.
    Seconds(2.6f);
    Key(engine::KeyCode::Return); // Next is focused
    Frames(2);
    EXPECT_EQ(LevelManager::Instance()->DisplayingLevelIdx(), 2);
    EXPECT_EQ(State(), Level::State::Loaded) << "the same press does not start the next level";
    // Key has already released Return, so this is a fresh press, and it is the one that starts the
    // run.
    Key(engine::KeyCode::Return);
    EXPECT_EQ(State(), Level::State::Started);
}

TEST_F(MenuFlowTest, PickupsFlyToTheirCounterTenUnitsInFrontOfTheCameraRidingWithTheSquad) {
    MenuManager* menus = StartToLevel();
    ASSERT_NE(menus, nullptr);
    Game::Scripts::UI::GamePanel* hud = menus->GamePanel();
    // The point is local to the camera follower, which is why it is compared with LocalPosition
    // below. Parented there, the target moves along with the squad and the point stays valid.
    const engine::Vector3 dollar = hud->GetCurrencyPoint(PlimsettGame::Managers::CurrencyType::Dollar);
    const engine::GameObject* target = engine::GameObject::Find("collectible_item");
    ASSERT_NE(target, nullptr);
    const auto* follower = LevelManager::Instance()->CurrentLevel()->PlayerFollower();
    ASSERT_NE(follower, nullptr);
    EXPECT_EQ(target->GetTransform().Parent(), &follower->GetTransform());
    EXPECT_EQ(target->GetTransform().LocalPosition(), dollar);
    const engine::Camera* camera = engine::Camera::Main();
    // The way back from world to screen: the target has to land on the icon to within one unit on
    // both axes, and z gives its distance in front of the camera.
    const engine::Vector3 onScreen = camera->WorldToScreenPoint(target->GetTransform().Position());
    const engine::Vector3 icon = hud->dollarPoint->Position();
    EXPECT_NEAR(onScreen.x, icon.x, 1.0f);
    EXPECT_NEAR(onScreen.y, icon.y, 1.0f);
    EXPECT_NEAR(onScreen.z, 10.0f, 0.01f);
    // The Diamond counter's point is another, with the same one target object.
    const engine::Vector3 diamond = hud->GetCurrencyPoint(PlimsettGame::Managers::CurrencyType::Diamond);
    EXPECT_NE(diamond, dollar);
    EXPECT_EQ(engine::GameObject::Find("collectible_item"), target);
}

// A second stand stands where the first bought soldier's aiming box reaches: a tap on it must still
// reach the stand and buy, not end in the box.
TEST_F(MenuFlowTest, ATapOnTheSecondDiamondStandBuysPastTheSoldiersAim) {
    // The three stored values go in before the start, so that the level and the currencies are set
    // up from them.
    Settings().SetInt("add_soldier_count_key_v_1.0", 1);
    doubles->saves.SetIntList("soldier_count_key_v_1.0", {0, 1});
    doubles->saves.SetInt("diamond_currency_key_v_1.0", 40);
    ASSERT_NE(StartToLevel(), nullptr);
    Seconds(1.0f);
    Level* level = LevelManager::Instance()->CurrentLevel();
    auto* stand = level->GetGameObject().GetComponentInChildren<Game::Scripts::UI::SoldierButton>();
    ASSERT_NE(stand, nullptr);
    const engine::Collider* target = stand->tapCollider.Get();
    ASSERT_NE(target, nullptr);
    // Read before the tap, so that the purchase cannot affect the figure. A price of 15, for
    // instance, would have to leave 25 of the 40 diamonds.
    const int price = stand->NeededDiamondAmount();
    // The collider's centre is in its own local space, so it goes to world space first and then to
    // the screen. The click uses x and y and drops the depth.
    const engine::Vector3 screen =
        engine::Camera::Main()->WorldToScreenPoint(target->GetTransform().TransformPoint(target->Center()));
    ClickAt({screen.x, screen.y});
    EXPECT_TRUE(stand->IsPurchased());
    EXPECT_EQ(PlimsettGame::Managers::CurrencyManager::Instance()->GetAmount(
                  PlimsettGame::Managers::CurrencyType::Diamond),
              40 - price);
    EXPECT_EQ(State(), Level::State::Loaded) << "the tap on the stand does not start the run";
}

} // namespace
