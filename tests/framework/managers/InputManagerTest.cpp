/*
 * Feeds made-up touches and keys to the input layer and counts how often the input manager raises
 * its first-touch channel. Each input follows one order: open a new input frame, feed the event,
 * then step the runtime so that the manager can react. A touch starts the run once per level
 * unless it lands on UI that catches touches or on a near collider of an ignored layer. A submit
 * key starts it unless a focused button takes it or time stands still.
 */
#include "framework/managers/InputManager.h"
#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/DataAsset.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "framework/events/GameEvent.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using engine::Input;
using PlimsettGame::EventBroadcastSystem::Events::GameEvent;
using PlimsettGame::Managers::InputManager;

class Counter final : public PlimsettGame::EventBroadcastSystem::Listeners::IGameEventListener<
                          PlimsettGame::EventBroadcastSystem::Types::Void> {
public:
    int raises = 0;
    void OnEventRaised(PlimsettGame::EventBroadcastSystem::Types::Void) override { ++raises; }
};

// A camera looking down +z from the origin, an input manager and a first-touch channel.
class InputManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::Reset();
        // Input, like the screen size below, is static state, so it is set up for each test
        // separately from the runtime.
        Input::Reset();
        Input::SetTouchSupported(true);
        // Touch positions in the tests are pixels on this 1080 by 1920 screen, with y growing
        // upwards, so 1820 is near the top.
        engine::Screen::Set(1080, 1920);
        // The far plane lies well behind the wall at 600, so that wall is within view and only the
        // manager's own reach of 500 can let the touch past it.
        engine::GameObject::Create("Camera")->AddComponent<engine::Camera>()->SetFarClipPlane(2000.0f);
        counter.raises = 0;
        channel = std::make_unique<GameEvent>();
        channel->RegisterListener(&counter);
        manager = InputManager::Instance();
        manager->onFirstTouch = channel.get();
        // A mask with one bit per layer: 1 << 9 = 512 selects layer 9 alone, the layer Blocker
        // gives its wall.
        manager->ignoreLayer = 1 << IgnoredLayer;
    }
    void TearDown() override {
        channel.reset();
        Input::Reset();
        engine::Runtime::Reset();
    }
    // Began and ended get a frame and a step each, so the manager sees the touch begin before it
    // is over, and the next call with the same finger counts as a new touch.
    void Touch(engine::Vector2 at, int finger = 0, bool end = true) {
        Input::NewFrame(1.0f / 60.0f);
        Input::FeedTouchBegan(finger, at);
        engine::Runtime::Get().Step(1.0f / 60.0f);
        if (end) {
            Input::NewFrame(1.0f / 60.0f);
            Input::FeedTouchEnded(finger, at);
            engine::Runtime::Get().Step(1.0f / 60.0f);
        }
    }
    void Blocker(float distance) {
        engine::GameObject* wall = engine::GameObject::Create("Wall");
        wall->SetLayer(IgnoredLayer);
        wall->GetTransform().SetPosition({0, 0, distance});
        wall->AddComponent<engine::BoxCollider>()->SetSize({50, 50, 1});
    }

    static constexpr int IgnoredLayer = 9;
    // Half the screen size each way, so the camera ray through it runs along +z and meets the wall
    // that Blocker puts on that axis.
    static constexpr engine::Vector2 Centre{540, 960};
    std::unique_ptr<GameEvent> channel;
    Counter counter;
    InputManager* manager = nullptr;
};

TEST_F(InputManagerTest, OneRaisePerLevelUntilTheNextLoad) {
    Touch(Centre);
    EXPECT_EQ(counter.raises, 1);
    EXPECT_TRUE(manager->didFirstTouch);
    Touch(Centre);
    EXPECT_EQ(counter.raises, 1);
    // Arms the first touch again; without this call the flag stays set and the next touch would be
    // ignored like the second one above.
    manager->OnLevelLoad();
    Touch(Centre);
    EXPECT_EQ(counter.raises, 2);
}

TEST_F(InputManagerTest, TwoTouchesInOneFrameRaiseOnce) {
    Input::NewFrame(1.0f / 60.0f);
    Input::FeedTouchBegan(0, Centre);
    Input::FeedTouchBegan(1, {100, 100});
    // Both fingers are fed before this single step, so the once-per-level rule has to hold within
    // one update and not just between frames.
    engine::Runtime::Get().Step(1.0f / 60.0f);
    EXPECT_EQ(counter.raises, 1);
}

TEST_F(InputManagerTest, AnIgnoredLayerBlocksWithin500UnitsOnly) {
    Blocker(600.0f);
    Touch(Centre);
    EXPECT_EQ(counter.raises, 1);
    // Runs the fixture again by hand, so the second case starts without the far wall and with its
    // first touch unused.
    TearDown();
    SetUp();
    Blocker(400.0f);
    Touch(Centre);
    EXPECT_EQ(counter.raises, 0);
    EXPECT_FALSE(manager->didFirstTouch); // a later touch is examined again
}

TEST_F(InputManagerTest, ATouchOnAButtonDoesNotStartButTheOpenAreaDoes) {
    engine::GameObject* canvas = engine::ui::UiFactory::CreateCanvas("Canvas");
    engine::ui::Button* button =
        engine::ui::UiFactory::CreateButton("Settings", canvas->GetTransform(), "Settings");
    auto* rect = button->GetGameObject().GetComponent<engine::ui::RectTransform>();
    rect->pivot = {0, 1};
    // Pivot and anchor both sit in the top-left corner, so the 200 by 200 button reaches right and
    // down from it, and a touch 100 pixels in from both edges lands on it.
    rect->Place({0, 1}, {0, 0}, {200, 200});
    Touch({100, 1820}); // top-left corner: the button
    EXPECT_EQ(counter.raises, 0);
    // The touch on the button did not use up the first touch, so one in the open area still starts
    // the run.
    Touch(Centre);
    EXPECT_EQ(counter.raises, 1);
}

} // namespace

namespace {

TEST_F(InputManagerTest, ATouchOnAPanelThatCatchesTouchesDoesNotStartTheRun) {
    // A sheet with no button on it: nothing is selected, yet the touch is on the UI.
    engine::GameObject* canvas = engine::ui::UiFactory::CreateCanvas("Canvas");
    engine::ui::Image* sheet = engine::ui::UiFactory::CreateImage("Sheet", canvas->GetTransform());
    sheet->GetGameObject().GetComponent<engine::ui::RectTransform>()->Place({0.5f, 1.0f}, {0, -300},
                                                                            {1000, 600});
    // 1920 - 300 = 1620, and 540 is half the width, so the touch falls on the very point where the
    // sheet is placed.
    Touch({540, 1620});
    EXPECT_EQ(counter.raises, 0);
    EXPECT_EQ(engine::ui::EventSystem::CurrentSelected(), nullptr);
    // The same sheet letting touches through (a decoration) does not block.
    sheet->raycastTarget = false;
    Touch({540, 1620});
    EXPECT_EQ(counter.raises, 1);
}

TEST_F(InputManagerTest, SubmitStartsTheRunUnlessAFocusedButtonTookItOrTheGameIsPaused) {
    // Press and release take a frame each, so every call is a fresh press and not a key still held
    // from the last one.
    const auto submit = [] {
        Input::NewFrame(1.0f / 60.0f);
        Input::FeedKey(engine::KeyCode::Space, true);
        engine::Runtime::Get().Step(1.0f / 60.0f);
        Input::NewFrame(1.0f / 60.0f);
        Input::FeedKey(engine::KeyCode::Space, false);
        engine::Runtime::Get().Step(1.0f / 60.0f);
    };
    engine::GameObject* canvas = engine::ui::UiFactory::CreateCanvas("Canvas");
    engine::ui::Button* next = engine::ui::UiFactory::CreateButton("Next", canvas->GetTransform(), "Next");
    int clicks = 0;
    next->Clicked.Add([&clicks] { ++clicks; });

    engine::ui::EventSystem::Get().SetSelectedGameObject(&next->GetGameObject());
    submit();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(counter.raises, 0) << "the key pressed the focused button only";

    // Focus is cleared first, so that only the stopped time can hold the key back in this step.
    engine::ui::EventSystem::Get().SetSelectedGameObject(nullptr);
    engine::Time::SetTimeScale(0.0f);
    submit();
    EXPECT_EQ(counter.raises, 0) << "not while a menu pauses the game";

    engine::Time::SetTimeScale(1.0f);
    submit();
    EXPECT_EQ(counter.raises, 1);
    // Still 1 from the first submit: without focus the button does not react to the key, which
    // goes to the run instead.
    EXPECT_EQ(clicks, 1);
}

} // namespace
