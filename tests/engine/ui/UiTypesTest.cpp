/*
 * Checks that the UI types can be reached by name. The fixture registers them in the shared
 * TypeRegistry after the base setup; one test then looks up types, fields and operations by their
 * strings, and the other wires a button and a slider to other elements through operation names and
 * sees the calls arrive.
 */
#include "UiTestScene.h"

#include "engine/data/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiTypes.h"

#include <string>

namespace {

using engine::TypeRegistry;
using engine::ui::UiFactory;

class UiTypesTest : public engine::test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        engine::ui::RegisterUiTypes(TypeRegistry::Get());
    }
};

TEST_F(UiTypesTest, AuthoredDataNamesTheUiFieldsAndOperations) {
    const TypeRegistry& types = TypeRegistry::Get();
    const engine::TypeInfo* image = types.Find("Image");
    // An assertion, since the lines below use the pointer.
    ASSERT_NE(image, nullptr);
    for (const char* field :
         {"color", "raycastTarget", "sprite", "type", "fillMethod", "fillOrigin", "fillAmount"}) {
        EXPECT_NE(image->FindField(field), nullptr) << field;
    }
    EXPECT_TRUE(image->HasOperation("SetFillAmount"));
    for (const char* name : {"RectTransform", "Canvas", "CanvasGroup", "Label", "Button", "Toggle", "Slider",
                             "InputField", "Dropdown", "LogConsoleWindow"}) {
        EXPECT_NE(types.Find(name), nullptr) << name;
    }
    EXPECT_NE(types.Find("Dropdown")->FindField("options"), nullptr);
    EXPECT_NE(types.Find("Button")->FindField("onClick"), nullptr);
}

TEST_F(UiTypesTest, ResponseListsDriveOtherUiElements) {
    engine::ui::Label* caption = UiFactory::CreateLabel("Caption", Root(), "LEVEL 1");
    engine::ui::Button* next = UiFactory::CreateButton("Next", Root(), "Next");
    Place(next->GetGameObject(), {0.0f, 0.0f}, {300.0f, 100.0f});
    // The operation is named by a string and its argument is fixed when the call is added; the
    // click at the centre then runs it.
    ASSERT_TRUE(next->onClick.AddCall(*caption, "SetText", std::string("LEVEL 2")));
    Click(ScreenPoint({0.0f, 0.0f}));
    EXPECT_EQ(caption->Text(), "LEVEL 2");

    // A slider's value flows into a bar's fill as the change list's payload.
    engine::ui::Slider* slider = UiFactory::CreateSlider("Slider", Root());
    engine::ui::Image* bar = UiFactory::CreateImage("Bar", Root());
    bar->type = engine::ui::ImageType::Filled;
    // No argument is given here: the slider's new value is passed instead, so 0.3 reaches
    // SetFillAmount.
    ASSERT_TRUE(slider->onValueChanged.AddPayloadCall(*bar, "SetFillAmount"));
    slider->SetValue(0.3f);
    EXPECT_FLOAT_EQ(bar->FillAmount(), 0.3f);
}

} // namespace
