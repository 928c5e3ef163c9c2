/*
 * Exercises the slider, toggle, input field and dropdown, both by calls from code and by pointer
 * and key input. Most tests subscribe a lambda that appends to a local vector, then compare the
 * whole vector, so a missing notification shows up as well as one too many. A recurring rule is
 * that the WithoutNotify setters update the value and what is shown but stay silent. Elements that
 * are clicked or dragged are first put at a known spot with Place, and ScreenPoint turns the same
 * reference units into pointer positions.
 */
#include "UiTestScene.h"

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

#include <string>
#include <vector>

namespace {

using engine::GameObject;
using engine::Input;
using engine::KeyCode;
using engine::Vector2;
using engine::ui::Dropdown;
using engine::ui::EventSystem;
using engine::ui::InputContentType;
using engine::ui::InputField;
using engine::ui::RectTransform;
using engine::ui::Slider;
using engine::ui::Toggle;
using engine::ui::UiFactory;

class WidgetTest : public engine::test::UiTest {};

TEST_F(WidgetTest, SliderValuesStayInsideTheLimitsAndOnlyUserChangesNotify) {
    Slider* slider = UiFactory::CreateSlider("Slider", Root(), 0.0f, 1.0f, 0.25f);
    std::vector<float> heard;
    slider->ValueChanged.Add([&heard](float value) { heard.push_back(value); });

    slider->SetValueWithoutNotify(0.75f);
    EXPECT_EQ(slider->Value(), 0.75f);
    slider->SetValueWithoutNotify(5.0f); // a typed value beyond the range shows the slider at its end
    EXPECT_EQ(slider->Value(), 1.0f);
    EXPECT_TRUE(heard.empty());

    slider->SetValue(0.5f);
    slider->SetValue(0.5f); // no change, no call
    slider->SetValue(-3.0f);
    // Three calls, two notifications: the repeated 0.5 is silent and -3 arrives already limited to
    // 0.
    EXPECT_EQ(heard, (std::vector<float>{0.5f, 0.0f}));

    // The fill reaches the value and the handle sits on it.
    slider->SetValueWithoutNotify(0.4f);
    // With limits of 0 and 1 the value is also the share of the track, so both anchors stand at
    // 0.4.
    EXPECT_FLOAT_EQ(slider->fillRect->anchorMax.x, 0.4f);
    EXPECT_FLOAT_EQ(slider->handleRect->anchorMin.x, 0.4f);

    // Whole numbers round; narrowing the limits pulls the value in and says so.
    slider->SetMaxValue(10.0f);
    slider->SetWholeNumbers(true);
    slider->SetValue(6.6f);
    EXPECT_EQ(slider->Value(), 7.0f);
    // Drops what the calls above reported, so that just the narrowing from 7 to 5 is heard below.
    heard.clear();
    slider->SetMaxValue(5.0f);
    EXPECT_EQ(slider->Value(), 5.0f);
    EXPECT_EQ(heard, (std::vector<float>{5.0f}));
}

TEST_F(WidgetTest, PressingAndDraggingASliderSetsItsValue) {
    Slider* slider = UiFactory::CreateSlider("Slider", Root(), 0.0f, 100.0f, 0.0f);
    Place(slider->GetGameObject(), {0.0f, 0.0f}, {600.0f, 60.0f}); // spans -300 to 300
    std::vector<float> heard;
    slider->ValueChanged.Add([&heard](float value) { heard.push_back(value); });
    EventSystem& events = EventSystem::Get();
    // x = -150 is 150 of 600 units along the track, so 25 of 100; x = 150 below is 450 of 600, so
    // 75.
    events.PointerDown(0, ScreenPoint({-150.0f, 0.0f}));
    EXPECT_NEAR(slider->Value(), 25.0f, 1e-3f);
    events.PointerMove(0, ScreenPoint({150.0f, 100.0f})); // off the track vertically still drags
    EXPECT_NEAR(slider->Value(), 75.0f, 1e-3f);
    // 900 is past the end at 300, so the value stops at 100; the release at the same point reports
    // nothing more, which leaves three calls.
    events.PointerMove(0, ScreenPoint({900.0f, 0.0f}));
    events.PointerUp(0, ScreenPoint({900.0f, 0.0f}));
    EXPECT_EQ(slider->Value(), 100.0f);
    ASSERT_EQ(heard.size(), 3u);
    EXPECT_EQ(heard.back(), 100.0f);
}

TEST_F(WidgetTest, AToggleFlipsOnClickAndShowsItsMark) {
    Toggle* toggle = UiFactory::CreateToggle("Sound", Root(), true);
    Place(toggle->GetGameObject(), {0.0f, 0.0f}, {80.0f, 80.0f});
    std::vector<bool> heard;
    toggle->ValueChanged.Add([&heard](bool on) { heard.push_back(on); });
    Click(ScreenPoint({0.0f, 0.0f}));
    EXPECT_FALSE(toggle->IsOn());
    EXPECT_FALSE(toggle->graphic->Enabled());
    // The silent setter still updates the mark, and SetIsOn(true) then finds nothing to change.
    toggle->SetIsOnWithoutNotify(true);
    EXPECT_TRUE(toggle->graphic->Enabled());
    toggle->SetIsOn(true);
    EXPECT_EQ(heard, (std::vector<bool>{false}));
}

TEST_F(WidgetTest, InputFieldsKeepWhatTheirContentTypeAllows) {
    InputField* field = UiFactory::CreateInputField("Field", Root());
    struct Case {
        InputContentType type;
        int limit;
        const char* typed;
        const char* kept;
    };
    // A limit of 0 means no limit, and the limit counts characters, not bytes: the second case
    // keeps four characters in six bytes. The number types take a minus sign at the front, and the
    // decimal one a single point; a comma becomes a point. The point counts towards the limit, so
    // "3.14159" with 3 gives "3.1".
    const Case cases[] = {
        {InputContentType::Standard, 0, "Level #3 \xC3\xA9t\xC3\xA9\n", "Level #3 \xC3\xA9t\xC3\xA9"},
        {InputContentType::Standard, 4, "\xC3\xA9t\xC3\xA9s!", "\xC3\xA9t\xC3\xA9s"},
        {InputContentType::IntegerNumber, 0, "-12-3a4", "-1234"},
        {InputContentType::DecimalNumber, 0, "-1.5.2", "-1.52"},
        {InputContentType::DecimalNumber, 0, "0,25", "0.25"},
        {InputContentType::DecimalNumber, 3, "3.14159", "3.1"},
    };
    for (const Case& c : cases) {
        field->contentType = c.type;
        field->characterLimit = c.limit;
        // Starts each case empty, so that the text compared below comes from this case's typing
        // alone.
        field->SetTextWithoutNotify("");
        field->Type(c.typed);
        EXPECT_EQ(field->Text(), c.kept) << c.typed;
    }
    // Code that shows a value keeps its own format; only the limit applies.
    field->contentType = InputContentType::DecimalNumber;
    field->characterLimit = 0;
    field->SetTextWithoutNotify("1E-05");
    EXPECT_EQ(field->Text(), "1E-05");
    // Two characters of this text take three bytes; a limit in bytes would keep the first letter
    // alone.
    field->characterLimit = 2;
    field->SetTextWithoutNotify("\xC3\xA9t\xC3\xA9");
    EXPECT_EQ(field->Text(), "\xC3\xA9t");
    // Backspace removes a whole character, not a byte of it.
    field->contentType = InputContentType::Standard;
    field->characterLimit = 0;
    field->SetTextWithoutNotify("\xC3\xA9t\xC3\xA9");
    field->Backspace();
    EXPECT_EQ(field->Text(), "\xC3\xA9t");
}

TEST_F(WidgetTest, AFocusedInputFieldTakesTheKeyboardUntilReturn) {
    InputField* field = UiFactory::CreateInputField("Value", Root(), "number");
    field->contentType = InputContentType::DecimalNumber;
    Place(field->GetGameObject(), {0.0f, 0.0f}, {500.0f, 100.0f});
    std::vector<std::string> changed;
    std::vector<std::string> ended;
    field->ValueChanged.Add([&changed](const std::string& text) { changed.push_back(text); });
    field->EditEnded.Add([&ended](const std::string& text) { ended.push_back(text); });
    EXPECT_TRUE(field->placeholder->Enabled());

    // Keys typed before the field is focused go nowhere.
    Input::NewFrame(1.0f / 60.0f);
    Input::FeedText("9");
    engine::Runtime::Get().Step(1.0f / 60.0f);
    Click(ScreenPoint({0.0f, 0.0f}));
    ASSERT_TRUE(field->IsFocused());
    // The placeholder shows while the field is empty and unfocused, and goes on focus, before a
    // key is typed.
    EXPECT_FALSE(field->placeholder->Enabled());
    Input::NewFrame(1.0f / 60.0f);
    // The x is dropped and the rest of this frame's text is reported as one change, 5.5.
    Input::FeedText("5.x5");
    engine::Runtime::Get().Step(1.0f / 60.0f);
    Input::NewFrame(1.0f / 60.0f);
    Input::FeedKey(KeyCode::Backspace, true);
    engine::Runtime::Get().Step(1.0f / 60.0f);
    Input::NewFrame(1.0f / 60.0f);
    // Backspace is let go in the frame that presses Return, so it removes one character and the
    // edit ends with "5.".
    Input::FeedKey(KeyCode::Backspace, false);
    Input::FeedKey(KeyCode::Return, true);
    engine::Runtime::Get().Step(1.0f / 60.0f);

    EXPECT_EQ(field->Text(), "5.");
    EXPECT_EQ(changed, (std::vector<std::string>{"5.5", "5."}));
    EXPECT_EQ(ended, (std::vector<std::string>{"5."}));
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(field->textComponent->Text(), "5.");
    // Setting the text in code does not run the change list.
    field->SetTextWithoutNotify("1");
    EXPECT_EQ(changed.size(), 2u);
}

TEST_F(WidgetTest, DropdownOptionsReplaceAndKeepTheSelectionInside) {
    Dropdown* dropdown = UiFactory::CreateDropdown("Levels", Root(), {"A", "B", "C"});
    std::vector<int> heard;
    dropdown->ValueChanged.Add([&heard](int index) { heard.push_back(index); });
    EXPECT_EQ(dropdown->Value(), 0);
    EXPECT_EQ(dropdown->captionText->Text(), "A");

    dropdown->SetValue(2);
    dropdown->SetValue(7); // past the end: the last option, already selected
    EXPECT_EQ(dropdown->Value(), 2);
    EXPECT_EQ(dropdown->captionText->Text(), "C");
    dropdown->SetValueWithoutNotify(1);
    EXPECT_EQ(heard, (std::vector<int>{2}));

    // Clearing moves the selection from 1 to 0 and empties the caption without a notification;
    // adding options then shows the first one, just as silently.
    dropdown->ClearOptions();
    EXPECT_EQ(dropdown->Value(), 0);
    EXPECT_EQ(dropdown->captionText->Text(), "");
    std::vector<std::string> levels;
    for (int i = 1; i <= 3; ++i) {
        levels.push_back("Level #" + std::to_string(i));
    }
    dropdown->AddOptions(levels);
    EXPECT_EQ(dropdown->Options(), levels);
    EXPECT_EQ(dropdown->captionText->Text(), "Level #1");
    EXPECT_EQ(heard, (std::vector<int>{2}));
}

TEST_F(WidgetTest, ADropdownListPicksAnOptionAndClosesOnATapBesideIt) {
    std::vector<std::string> options;
    for (int i = 1; i <= 20; ++i) {
        options.push_back("Level #" + std::to_string(i));
    }
    Dropdown* dropdown = UiFactory::CreateDropdown("Levels", Root(), options);
    Place(dropdown->GetGameObject(), {0.0f, 400.0f}, {500.0f, 100.0f});
    std::vector<int> heard;
    dropdown->ValueChanged.Add([&heard](int index) { heard.push_back(index); });

    Click(ScreenPoint({0.0f, 400.0f}));
    ASSERT_TRUE(dropdown->IsExpanded());
    Frame();
    // The list opens below the box, a row per option up to the limit, and only rows are made.
    auto* list = engine::Runtime::Get().FindObjectOfType<engine::ui::ListView>();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->VisibleRows(), dropdown->maxVisibleItems);
    EXPECT_EQ(list->GetTransform().ChildCount(), dropdown->maxVisibleItems);
    EXPECT_EQ(list->FirstVisible(), 0);
    // The third row, 2.5 rows below the box's lower edge.
    Click(ScreenPoint({0.0f, 400.0f - 50.0f - 250.0f}));
    EXPECT_EQ(heard, (std::vector<int>{2}));
    EXPECT_EQ(dropdown->captionText->Text(), "Level #3");
    Frame();
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(engine::Runtime::Get().FindObjectOfType<engine::ui::ListView>(), nullptr);

    // Dragging the list scrolls it by rows and does not pick the row pressed first.
    Click(ScreenPoint({0.0f, 400.0f}));
    Frame();
    // The first list is gone, so the pointer has to be looked up again.
    list = engine::Runtime::Get().FindObjectOfType<engine::ui::ListView>();
    ASSERT_NE(list, nullptr);
    // The second opening comes with option 2 selected, so the scroll is measured from wherever the
    // list starts.
    const int first = list->FirstVisible();
    EventSystem& events = EventSystem::Get();
    // The drag goes from -200 to 10, 210 units up, which is two whole rows of 100.
    events.PointerDown(0, ScreenPoint({0.0f, -200.0f}));
    events.PointerMove(0, ScreenPoint({0.0f, -150.0f}));
    events.PointerMove(0, ScreenPoint({0.0f, 10.0f}));
    events.PointerUp(0, ScreenPoint({0.0f, 10.0f}));
    EXPECT_EQ(list->FirstVisible(), first + 2);
    // Still just the one earlier pick: the release over a row did not choose it.
    EXPECT_EQ(heard.size(), 1u);
    EXPECT_TRUE(dropdown->IsExpanded());

    // A tap beside the list closes it and changes nothing.
    Click(ScreenPoint({500.0f, -900.0f}));
    Frame();
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(dropdown->Value(), 2);
}

} // namespace
