/*
 * Drives the views of the in-game editor as a player would, by holding, tapping, typing and
 * picking, and checks what they change in the game. The fixture starts a GameManager for each
 * test, since several views depend on its pause: some stand still during it, while the home page
 * causes it and the profiler counts through it. Settings reach the game through shared places,
 * namely the save store, the stored level index and the remote values, and the tests read them
 * back there. Time advances only through Frame, so holds, glides and frame rates can be worked out
 * exactly.
 */
#include "tests/game/levels/LevelFixture.h"

#include "engine/camera/VirtualCamera.h"
#include "engine/core/Time.h"
#include "engine/services/FakeDeviceInfo.h"
#include "engine/storage/SaveStore.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Label.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Slider.h"
#include "framework/managers/GameManager.h"
#include "game/editor/CameraSettings.h"
#include "game/editor/EditorButton.h"
#include "game/editor/EditorGameSettings.h"
#include "game/editor/EditorHome.h"
#include "game/editor/EditorInputField.h"
#include "game/editor/EditorProfiler.h"
#include "game/editor/RangeInputField.h"
#include "game/headless/GameStateDump.h"
#include "game/play/CameraControl.h"
#include "game/settings/GameSettings.h"

namespace leveltest {

using Game::Scripts::UI::Components::CameraSettings;
using Game::Scripts::UI::Components::EditorInputField;
using Game::Scripts::UI::Components::RangeInputField;
using Game::Scripts::UI::Editors::EditorButton;
using Game::Scripts::UI::Editors::EditorGameSettings;
using Game::Scripts::UI::Editors::EditorHome;
using Game::Scripts::UI::Editors::EditorProfiler;
using PlimsettGame::Managers::GameManager;

class EditorViewsTest : public LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        GameManager::Instance();
        Frame(); // the manager captures the default time scale
    }

    template <typename T>
    static T* Make(const char* name, bool active = true) {
        return engine::GameObject::Create(name, nullptr, active)->AddComponent<T>();
    }
    static engine::ui::Label* MakeLabel(const char* name) { return Make<engine::ui::Label>(name); }
};

// A press adds up time frame by frame and raises its event once the total is greater than the set
// seconds. Releasing early drops the total, and a pause stops it from growing.
TEST_F(EditorViewsTest, AHoldRaisesOnlyOnTheFramePastItsSecondsAndNeverWhilePaused) {
    AddContent({});
    auto* button = Make<EditorButton>("EditorButton");
    button->seconds = 0.1f; // six frames of 1/60 s
    button->onPressedOverSeconds = engine::ResourceStore::Get().Find<GameEvent>("OnLevelLoad");
    // Raises are compared with this starting count, so earlier ones do not disturb the result.
    const int before = raises["OnLevelLoad"].count;
    const engine::ui::PointerEventData touch;

    button->OnPointerDown(touch);
    // Five frames make about 0.083 s, short of the 0.1 s needed.
    for (int i = 0; i < 5; ++i) {
        Frame();
    }
    button->OnPointerUp(touch); // released early: nothing
    Frame();
    EXPECT_EQ(raises["OnLevelLoad"].count, before);

    button->OnPointerDown(touch); // restarts from 0
    EXPECT_FLOAT_EQ(button->CurrentTime(), 0.0f);
    for (int i = 0; i < 6; ++i) {
        Frame();
    }
    EXPECT_EQ(raises["OnLevelLoad"].count, before); // exactly the hold time is not yet past it
    // One more frame brings the hold to 7/60, about 0.117 s, and raises the event. The second
    // shows that it is not raised again while the finger stays down.
    Frame();
    Frame();
    EXPECT_EQ(raises["OnLevelLoad"].count, before + 1); // once, however long it is held

    GameManager::Instance()->PauseGame();
    button->OnPointerDown(touch);
    // Half a second, five times the hold time, would be ample if paused frames counted. The press
    // itself is still noted, as IsPressing shows.
    for (int i = 0; i < 30; ++i) {
        Frame();
    }
    EXPECT_EQ(raises["OnLevelLoad"].count, before + 1);
    EXPECT_TRUE(button->IsPressing());
}

TEST_F(EditorViewsTest, TheHomePageOpensOnItsFirstViewPausedAndResumesWhenHidden) {
    // Built inactive so that the views are listed before the page opens; opening is the moment it
    // picks the first view and pauses the game.
    engine::GameObject* page = engine::GameObject::Create("Home", nullptr, false);
    auto* home = page->AddComponent<EditorHome>();
    for (const char* name : {"Settings", "Cameras", "Profiler"}) {
        engine::GameObject* view = engine::GameObject::Create(name, &page->GetTransform());
        home->views.push_back({name, view});
    }
    page->SetActive(true);
    EXPECT_TRUE(GameManager::Instance()->IsPaused());
    EXPECT_TRUE(home->views[0].view->ActiveSelf());
    EXPECT_FALSE(home->views[1].view->ActiveSelf());

    // Pages are counted from 0, so 2 is "Profiler", the last of the three.
    home->OnPageChange(2);
    EXPECT_FALSE(home->views[0].view->ActiveSelf());
    EXPECT_TRUE(home->views[2].view->ActiveSelf());
    home->OnPageChange(7); // outside the list: ignored
    EXPECT_TRUE(home->views[2].view->ActiveSelf());

    page->SetActive(false);
    EXPECT_FALSE(GameManager::Instance()->IsPaused());
    // Reopening goes back to the first view, although the third was the last one picked.
    page->SetActive(true);
    EXPECT_TRUE(home->views[0].view->ActiveSelf());
    EXPECT_FALSE(home->views[2].view->ActiveSelf());
}

TEST_F(EditorViewsTest, NumberFieldsKeepTheirLimitsAndRangeFieldsReportOnlyPlayerChanges) {
    auto* number = Make<EditorInputField>("Speed");
    number->valueTxtMesh = MakeLabel("SpeedValue");
    number->value = 0.75f;
    number->changeRatio = 0.5f;
    number->maxValue = 1.0f;
    // 0.75 + 0.5 would be 1.25, so the value stops at the maximum of 1.
    number->OnIncreaseButtonTapped0();
    EXPECT_FLOAT_EQ(number->GetValue(), 1.0f);
    EXPECT_EQ(number->valueTxtMesh->Text(), "1");
    // Steps of 0.5 lead from 1 to 0.5 and then to 0; the third would reach -0.5 and is held at 0.
    for (int i = 0; i < 3; ++i) {
        number->OnDecreaseButtonTapped0();
    }
    EXPECT_FLOAT_EQ(number->GetValue(), 0.0f);
    // Setting a value directly skips the limits that the buttons keep: 4 stays, although the
    // maximum is 1.
    number->SetValue(4.0f); // as given
    EXPECT_FLOAT_EQ(number->GetValue(), 4.0f);

    engine::GameObject* holder = engine::GameObject::Create("Range", nullptr, false);
    auto* range = holder->AddComponent<RangeInputField>();
    range->slider = Make<engine::ui::Slider>("Slider");
    range->inputField = Make<engine::ui::InputField>("Entry");
    // Serves as a counter: each report from the range field presses its increase button, which
    // adds 1, so its value is the number of reports so far.
    auto* listener = Make<EditorInputField>("Listener");
    ASSERT_TRUE(range->onRangeInputFieldChanged.AddCall(*listener, "OnIncreaseButtonTapped0"));
    // Raised well above the three reports expected, so that the counter's own limit cannot hide an
    // extra one.
    listener->maxValue = 100.0f;
    range->initialValue = 0.25f;
    holder->SetActive(true);
    Frame();
    EXPECT_FLOAT_EQ(range->Value(), 0.25f);
    EXPECT_EQ(range->inputField->Text(), "0.25");
    // Values set by code, like the initial one, update what is shown without calling the listener;
    // otherwise a view filling in its fields would look like a player's change.
    range->SetFields(0.5f);
    EXPECT_FLOAT_EQ(listener->GetValue(), 0.0f); // shown, not reported

    range->OnInputFieldChanged("5");
    EXPECT_FLOAT_EQ(range->Value(), 5.0f);
    EXPECT_FLOAT_EQ(range->slider->Value(), 1.0f); // the slider stops at its end
    EXPECT_FLOAT_EQ(listener->GetValue(), 1.0f);
    // Neither entry is a complete number, so the last good value of 5 stays and nothing is
    // reported.
    range->OnInputFieldChanged("5x");
    range->OnInputFieldChanged("");
    EXPECT_FLOAT_EQ(range->Value(), 5.0f);
    EXPECT_FLOAT_EQ(listener->GetValue(), 1.0f);
    // Moving the slider and pressing reset each count as a player's change, which takes the
    // counter from 1 to 3.
    range->OnSliderChanged(0.1f);
    range->OnResetButtonClick();
    EXPECT_FLOAT_EQ(range->Value(), 0.25f);
    EXPECT_FLOAT_EQ(listener->GetValue(), 3.0f);
}

TEST_F(EditorViewsTest, CameraOffsetsStepGlideOnGameTimeAndSaveUnderTheCameraName) {
    // The name matters beyond the lookup: it is also the key under which the offset is saved.
    auto* camera = Make<engine::VirtualCamera>("Runner Cam");
    camera->SetFollowOffset({0, 6, -8});
    auto* view = Make<CameraSettings>("CameraView");
    view->activeCameraText = MakeLabel("CameraName");
    // The order fixes the index each button passes: 0 is X, 1 is Y and 2 is Z.
    for (const char* axis : {"X", "Y", "Z"}) {
        view->offsets.push_back({axis, MakeLabel(axis), 0.0f});
    }
    view->rateOfChange = 0.5f;
    // At 1/60 s a frame, 120 gives a factor of 2, which is past the whole way, so a single running
    // frame is enough for the check at the end.
    view->smootherSpeed = 120.0f; // speed x frame time above 1: one frame to arrive

    view->SaveActiveCameraOffset(); // nothing picked: nothing saved
    EXPECT_FALSE(doubles->saves.HasKey("Runner Cam"));

    view->SetVirtualCameraNamed("Runner Cam");
    EXPECT_EQ(view->CurrentVirtualCamera(), camera);
    EXPECT_EQ(view->activeCameraText->Text(), "Runner Cam");
    EXPECT_EQ(view->offsets[2].text->Text(), "-8");
    GameManager::Instance()->PauseGame();
    // Each call moves one axis by the rate of 0.5: Y goes from 6 to 6.5 and Z from -8 to -8.5. The
    // labels follow at once, while the camera waits for game time.
    view->OnOffsetIncrease(1);
    view->OnOffsetDecrease(2);
    EXPECT_EQ(view->offsets[1].text->Text(), "6.5");
    Frame();
    EXPECT_EQ(camera->FollowOffset(), engine::Vector3(0, 6, -8)); // paused: no glide
    // Saving takes the chosen offset, not the camera's present one: the camera is still at (0, 6,
    // -8) here, and the new numbers are what is stored.
    view->SaveActiveCameraOffset();
    EXPECT_EQ(doubles->saves.GetVector3("Runner Cam"), engine::Vector3(0, 6.5f, -8.5f));

    GameManager::Instance()->ResumeGame();
    Frame();
    EXPECT_EQ(camera->FollowOffset(), engine::Vector3(0, 6.5f, -8.5f));
}

TEST_F(EditorViewsTest, TheCameraControlAppliesSavedOffsetsWhenTheGameStarts) {
    // Stored before the control comes to life, under the camera's own name, which is how the
    // control matches an entry to a camera.
    doubles->saves.SetVector3("Runner Cam", {1, 9, -12});
    engine::GameObject* holder = engine::GameObject::Create("CameraControl", nullptr, false);
    auto* control = holder->AddComponent<Game::Scripts::Play::CameraControl>();
    auto* tuned = Make<engine::VirtualCamera>("Runner Cam");
    // This camera has no saved entry and must keep the offset it was given, rather than fall to
    // zero.
    auto* untouched = Make<engine::VirtualCamera>("Start Cam");
    untouched->SetFollowOffset({0, 4, -6});
    control->cameraStats.push_back({Game::Scripts::Play::CameraControl::Type::Runner, tuned});
    control->cameraStats.push_back({Game::Scripts::Play::CameraControl::Type::Start, untouched});
    // Activated only after both cameras are listed, so that the control finds them when it applies
    // the saved offsets.
    holder->SetActive(true);
    Frame();
    EXPECT_EQ(tuned->FollowOffset(), engine::Vector3(1, 9, -12));
    EXPECT_EQ(untouched->FollowOffset(), engine::Vector3(0, 4, -6));
}

TEST_F(EditorViewsTest, TheProfilerCountsRealFramesWhileTheGameIsPaused) {
    // Set before the profiler is shown, because the device texts are filled in on activation and
    // are checked before any frame has run.
    doubles->device.SetGraphicsMemorySize(2048);
    engine::GameObject* holder = engine::GameObject::Create("Profiler", nullptr, false);
    auto* profiler = holder->AddComponent<EditorProfiler>();
    profiler->fpsText = MakeLabel("Fps");
    profiler->graphicsMemorySizeText = MakeLabel("Memory");
    profiler->deviceModelText = MakeLabel("Model");
    GameManager::Instance()->PauseGame();
    holder->SetActive(true);
    EXPECT_EQ(profiler->graphicsMemorySizeText->Text(), "2048");
    EXPECT_EQ(profiler->deviceModelText->Text(), doubles->device.DeviceModel());
    // 40 frames of 1/60 s are about 0.67 s of real time. The game clock stands still throughout,
    // so a rate near 60 can only come from the unpaused one.
    for (int i = 0; i < 40; ++i) {
        Frame();
    }
    EXPECT_NEAR(profiler->Fps(), 60.0f, 0.5f);
    EXPECT_EQ(profiler->fpsText->Text(), "60");
}

// Loading a level from the list leaves the stored level index alone by default. Once storing is
// switched on, the loaded level becomes the stored one as well.
TEST_F(EditorViewsTest, TheLevelListLoadsTheTemplateItShowsWithoutStoringItUnlessAsked) {
    AddContent({});
    StartManager();
    // A stored index that differs from the levels loaded below, so that an unwanted write would
    // show.
    Settings().SetInt(LevelManager::CurrentLevelIndexKey, 1);
    auto* settingsView = Make<EditorGameSettings>("GameSettingsView");
    settingsView->levelsDropdown = Make<engine::ui::Dropdown>("Levels");
    Frame();
    // The position in this list is the number used by the selection and by LoadListedLevel.
    const std::vector<std::string> expected{"L1", "L2", "L3", "R1", "R2"};
    EXPECT_EQ(settingsView->levelsDropdown->Options(), expected);

    settingsView->SelectPreviousLevel(); // wraps to the last
    EXPECT_EQ(settingsView->levelsDropdown->Value(), 4);
    // Wraps the other way, from 4 to 0; the three steps that follow reach 3, which is "R1".
    settingsView->SelectNextLevel();
    for (int i = 0; i < 3; ++i) {
        settingsView->SelectNextLevel();
    }
    settingsView->LoadSelectedLevel();
    EXPECT_EQ(CurrentName(), "R1");
    // Still the 1 stored at the start, although the level at 3 has been loaded.
    EXPECT_EQ(Settings().GetInt(LevelManager::CurrentLevelIndexKey), 1);

    settingsView->SetStoreProgress(true);
    settingsView->LoadListedLevel(2);
    EXPECT_EQ(CurrentName(), "L3");
    EXPECT_EQ(Settings().GetInt(LevelManager::CurrentLevelIndexKey), 2);
    // A restart after a stored load has to bring back the same level, so the load and the stored
    // index must agree.
    LevelManager::Instance()->RestartCurrentLevel();
    EXPECT_EQ(CurrentName(), "L3");
}

TEST_F(EditorViewsTest, TheAccessCodeComesFromTheSettingsOrTheRemoteAndIsNeverDumped) {
    // The settings have to be in the resource store before Current is asked for them.
    engine::ResourceStore::Get().AddText(
        "GameSettings", R"({ "type": "GameSettings", "fields": { "editorPassword": "4321" } })");
    const Game::Settings::GameSettings* settings = Game::Settings::GameSettings::Current();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->EditorPassword(), "4321");
    // A remote value takes precedence over the authored one, and the settings object already held
    // sees it without being fetched again.
    Remote().Set(Game::Settings::GameSettings::EditorPasswordRemoteKey, "97531");
    EXPECT_EQ(settings->EditorPassword(), "97531");

    // Built while both codes are set, so the dump is searched for the one in force and for the
    // authored one beneath it.
    const std::string dump = Game::Headless::GameStateDump::Build();
    EXPECT_EQ(dump.find("97531"), std::string::npos);
    EXPECT_EQ(dump.find("4321"), std::string::npos);
}

} // namespace leveltest
