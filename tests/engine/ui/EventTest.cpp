#include "UiTestScene.h"

#include "engine/core/Component.h"
#include "engine/data/TypeBuilder.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/PointerHandlers.h"

#include <string>
#include <vector>

namespace {

using engine::GameObject;
using engine::Input;
using engine::Vector2;
using engine::ui::Button;
using engine::ui::CanvasGroup;
using engine::ui::EventSystem;
using engine::ui::Image;
using engine::ui::PointerEventData;
using engine::ui::UiFactory;
using engine::ui::UiSystem;

// A target for authored click lists.
class ClickCounter final : public engine::Component {
public:
    int count = 0;
    void Count() { ++count; }
    static void Declare(engine::TypeBuilder<ClickCounter>& type) {
        type.Operation("Count", &ClickCounter::Count);
    }
};

// Records the press and release events its element receives, the way a hold button reads them.
class PressRecorder final : public engine::Component,
                            public engine::ui::IPointerDownHandler,
                            public engine::ui::IPointerUpHandler {
public:
    std::vector<std::string> events;
    void OnPointerDown(const PointerEventData& data) override {
        events.push_back("down " + std::to_string(data.pointerId));
    }
    void OnPointerUp(const PointerEventData& data) override {
        events.push_back("up " + std::to_string(data.pointerId));
    }
};

// Reads the selection from an update hook, as game code does in the frame of a touch.
class SelectionReader final : public engine::Component {
public:
    std::vector<GameObject*> seen;
    void Update() override { seen.push_back(EventSystem::CurrentSelected()); }
};

class EventTest : public engine::test::UiTest {
protected:
    Button* MakeButton(const char* name, Vector2 position, int* clicks) {
        Button* button = UiFactory::CreateButton(name, Root(), name);
        Place(button->GetGameObject(), position, {300.0f, 100.0f});
        button->Clicked.Add([clicks] { ++*clicks; });
        return button;
    }
};

TEST_F(EventTest, AClickRunsTheButtonsResponseListAndListeners) {
    engine::TypeRegistry::Get().AddComponent<ClickCounter>();
    ClickCounter* counter = GameObject::Create("Counter")->AddComponent<ClickCounter>();
    int clicks = 0;
    Button* button = MakeButton("Play", {0.0f, 0.0f}, &clicks);
    ASSERT_TRUE(button->onClick.AddCall(*counter, "Count"));

    Click(ScreenPoint({100.0f, 30.0f}));
    EXPECT_EQ(counter->count, 1);
    EXPECT_EQ(clicks, 1);
    // Beside the button nothing happens.
    Click(ScreenPoint({200.0f, 0.0f}));
    EXPECT_EQ(clicks, 1);
    // A button that is not interactable, or locked by its group, ignores the tap.
    button->interactable = false;
    Click(ScreenPoint({0.0f, 0.0f}));
    button->interactable = true;
    button->GetGameObject().AddComponent<CanvasGroup>()->interactable = false;
    Click(ScreenPoint({0.0f, 0.0f}));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(counter->count, 1);
}

TEST_F(EventTest, APressReleasedElsewhereIsNotAClick) {
    int clicks = 0;
    MakeButton("Play", {0.0f, 0.0f}, &clicks);
    EventSystem& events = EventSystem::Get();
    events.PointerDown(3, ScreenPoint({0.0f, 0.0f}));
    events.PointerUp(3, ScreenPoint({0.0f, 400.0f}));
    EXPECT_EQ(clicks, 0);
    // Sliding off and back on before lifting still clicks, as on a phone.
    events.PointerDown(3, ScreenPoint({0.0f, 0.0f}));
    events.PointerMove(3, ScreenPoint({0.0f, 400.0f}));
    events.PointerUp(3, ScreenPoint({10.0f, 10.0f}));
    EXPECT_EQ(clicks, 1);
    // A cancelled touch never clicks.
    events.PointerDown(3, ScreenPoint({0.0f, 0.0f}));
    events.PointerUp(3, ScreenPoint({0.0f, 0.0f}), true);
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventTest, APressSelectsTheButtonAndAPressOnTheOpenAreaClearsIt) {
    int clicks = 0;
    Button* button = MakeButton("Settings", {0.0f, 600.0f}, &clicks);
    SelectionReader* reader = GameObject::Create("Reader")->AddComponent<SelectionReader>();
    Frame();
    reader->seen.clear();

    // The touch's own frame already sees the selection, before any update hook runs.
    Input::NewFrame(1.0f / 60.0f);
    Input::FeedTouchBegan(0, ScreenPoint({0.0f, 600.0f}));
    engine::Runtime::Get().Step(1.0f / 60.0f);
    ASSERT_EQ(reader->seen.size(), 1u);
    EXPECT_EQ(reader->seen.back(), &button->GetGameObject());
    EXPECT_NE(reader->seen.back()->GetComponent<engine::ui::RectTransform>(), nullptr);
    Input::NewFrame(1.0f / 60.0f);
    Input::FeedTouchEnded(0, ScreenPoint({0.0f, 600.0f}));
    engine::Runtime::Get().Step(1.0f / 60.0f);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(EventSystem::CurrentSelected(), &button->GetGameObject()); // it stays selected

    Input::NewFrame(1.0f / 60.0f);
    Input::FeedTouchBegan(1, ScreenPoint({0.0f, -500.0f}));
    engine::Runtime::Get().Step(1.0f / 60.0f);
    EXPECT_EQ(reader->seen.back(), nullptr);

    // A press on a plain image (a HUD panel) selects nothing either.
    Image* hud = UiFactory::CreateImage("Hud", Root());
    Place(hud->GetGameObject(), {0.0f, -800.0f}, {1000.0f, 200.0f});
    EventSystem::Get().SetSelectedGameObject(&button->GetGameObject());
    EventSystem::Get().PointerDown(5, ScreenPoint({0.0f, -800.0f}));
    EXPECT_EQ(EventSystem::CurrentSelected(), nullptr);
}

TEST_F(EventTest, TheTopmostElementTakesThePointer) {
    int backClicks = 0;
    int frontClicks = 0;
    MakeButton("Back", {0.0f, 0.0f}, &backClicks);
    Button* front = MakeButton("Front", {100.0f, 0.0f}, &frontClicks);
    const Vector2 overlap = ScreenPoint({50.0f, 0.0f});
    Click(overlap);
    EXPECT_EQ(frontClicks, 1); // the later sibling draws over the earlier one
    EXPECT_EQ(backClicks, 0);

    // A group that lets pointers through passes the press to what lies below.
    CanvasGroup* group = front->GetGameObject().AddComponent<CanvasGroup>();
    group->blocksRaycasts = false;
    Click(overlap);
    EXPECT_EQ(backClicks, 1);
    group->blocksRaycasts = true;

    // A hidden panel takes nothing; a canvas with a higher sorting order covers the others.
    front->GetGameObject().SetActive(false);
    Click(overlap);
    EXPECT_EQ(backClicks, 2);
    GameObject* overlay = UiFactory::CreateCanvas("Overlay", 10);
    int overlayClicks = 0;
    Button* cover = UiFactory::CreateButton("Cover", overlay->GetTransform(), "Cover");
    cover->GetGameObject().GetComponent<engine::ui::RectTransform>()->Stretch();
    cover->Clicked.Add([&overlayClicks] { ++overlayClicks; });
    // Sorting outranks creation order: an earlier canvas with a higher order is on top.
    canvas->sortingOrder = 20;
    Click(overlap);
    EXPECT_EQ(backClicks, 3);
    canvas->sortingOrder = 0;
    Click(overlap);
    EXPECT_EQ(overlayClicks, 1);
    EXPECT_EQ(backClicks, 3);
}

TEST_F(EventTest, PointerOverUiIsTestedAtAnyScreenPoint) {
    Image* panel = UiFactory::CreateImage("Panel", Root());
    Place(panel->GetGameObject(), {0.0f, 0.0f}, {400.0f, 400.0f});
    engine::ui::Label* caption = UiFactory::CreateLabel("Caption", Root(), "not a target", 40.0f);
    caption->raycastTarget = false;
    Place(caption->GetGameObject(), {0.0f, 600.0f}, {400.0f, 100.0f});
    Frame();
    EventSystem& events = EventSystem::Get();
    EXPECT_TRUE(events.IsPointerOverUI(ScreenPoint({199.0f, -199.0f})));
    EXPECT_FALSE(events.IsPointerOverUI(ScreenPoint({201.0f, 0.0f})));
    EXPECT_FALSE(events.IsPointerOverUI(ScreenPoint({0.0f, 600.0f})));

    // The mouse's own position is the pointer when no finger is down.
    Input::FeedMousePosition(ScreenPoint({0.0f, 0.0f}));
    EXPECT_TRUE(events.IsPointerOverGameObject());
    panel->GetGameObject().SetActive(false);
    EXPECT_FALSE(events.IsPointerOverGameObject());
    // Without any UI nothing is over it.
    engine::Object::DestroyImmediate(canvasObject);
    EXPECT_FALSE(events.IsPointerOverUI(ScreenPoint({0.0f, 0.0f})));
}

TEST_F(EventTest, PressAndReleaseReachTheReceiverOnceEach) {
    Image* hold = UiFactory::CreateImage("Hold", Root());
    Place(hold->GetGameObject(), {0.0f, 0.0f}, {200.0f, 200.0f});
    PressRecorder* recorder = hold->GetGameObject().AddComponent<PressRecorder>();
    // A child without its own receiver passes its events up.
    engine::ui::Label* label = UiFactory::CreateLabel("Label", hold->GetGameObject().GetTransform(), "Hold");
    Place(label->GetGameObject(), {0.0f, 0.0f}, {100.0f, 100.0f});

    EventSystem& events = EventSystem::Get();
    events.PointerDown(2, ScreenPoint({0.0f, 0.0f}));
    events.PointerMove(2, ScreenPoint({500.0f, 0.0f}));
    events.PointerUp(2, ScreenPoint({500.0f, 0.0f})); // released off the element: still its release
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"down 2", "up 2"}));

    // Two fingers at once are two pointers.
    recorder->events.clear();
    events.PointerDown(0, ScreenPoint({-50.0f, 0.0f}));
    events.PointerDown(1, ScreenPoint({50.0f, 0.0f}));
    events.PointerUp(1, ScreenPoint({50.0f, 0.0f}));
    events.PointerUp(0, ScreenPoint({-50.0f, 0.0f}));
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"down 0", "down 1", "up 1", "up 0"}));

    // An element destroyed while pressed is simply gone for the release.
    events.PointerDown(4, ScreenPoint({0.0f, 0.0f}));
    engine::Object::DestroyImmediate(&hold->GetGameObject());
    events.PointerUp(4, ScreenPoint({0.0f, 0.0f}));
}

} // namespace
