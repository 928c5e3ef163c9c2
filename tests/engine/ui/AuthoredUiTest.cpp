/*
 * Builds a HUD from scene text, lays it out and taps its button, to show that content alone gives
 * a working screen. The order matters: types are registered, the text is added and loaded, the
 * scene is built, and one frame runs before corners are read or a tap is sent.
 */
#include "UiTestScene.h"

#include "engine/data/ResourceStore.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiTypes.h"

namespace {

using engine::GameObject;

class AuthoredUiTest : public engine::test::UiTest {};

// A HUD as a scene file: a canvas with a filled bar and a button that writes the caption.
constexpr const char* HudScene = R"({
  "type": "Scene",
  "objects": [ {
    "name": "Hud",
    "components": [
      { "type": "RectTransform" },
      { "type": "Canvas", "fields": { "sortingOrder": 3, "matchWidthOrHeight": 0 } }
    ],
    "children": [
      { "name": "Bar",
        "components": [
          { "type": "RectTransform", "fields": { "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                                                 "anchoredPosition": [0, -20], "sizeDelta": [-40, 60] } },
          { "type": "Image", "fields": { "color": [0.2, 0.8, 0.3, 1], "type": "Filled", "fillMethod": "Horizontal",
                                         "fillAmount": 0.25 } } ] },
      { "name": "Caption",
        "components": [
          { "type": "RectTransform", "fields": { "sizeDelta": [600, 100], "anchoredPosition": [0, 300] } },
          { "type": "Label", "fields": { "text": "LEVEL 1", "fontSize": 60, "alignment": "MiddleCenter" } } ] },
      { "name": "Next",
        "components": [
          { "type": "RectTransform", "fields": { "sizeDelta": [300, 120] } },
          { "type": "Image" },
          { "type": "Button", "fields": { "onClick": [
              { "target": "Hud/Caption", "component": "Label", "operation": "SetText", "argument": "LEVEL 2" },
              { "target": "Hud/Bar", "component": "Image", "operation": "SetFillAmount", "argument": 1 } ] } } ] }
    ]
  } ]
})";

TEST_F(AuthoredUiTest, AScreenBuiltFromContentLaysOutAndTakesTaps) {
    // Has to come before loading, as the scene names its components by type, such as "Canvas" or
    // "Label".
    engine::ui::RegisterUiTypes(engine::TypeRegistry::Get());
    engine::ResourceStore& store = engine::ResourceStore::Get();
    ASSERT_TRUE(store.AddSceneText("Hud", HudScene));
    EXPECT_TRUE(store.LoadAll().empty()) << store.LoadAll().front().ToString();
    ASSERT_TRUE(store.BuildScene("Hud"));
    Frame();

    GameObject* hud = GameObject::Find("Hud");
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(hud->GetComponent<engine::ui::Canvas>()->sortingOrder, 3);
    const auto* bar = GameObject::Find("Bar")->GetComponent<engine::ui::Image>();
    EXPECT_EQ(bar->type, engine::ui::ImageType::Filled);
    EXPECT_FLOAT_EQ(bar->FillAmount(), 0.25f);
    // Corner 1 is the top left and corner 2 the top right. The bar hangs from the top edge by its
    // own top, so 20 down gives 1920 - 20 = 1900. Its anchors span the full width, which makes
    // sizeDelta relative to it: 1080 - 40 = 1040.
    const auto corners = bar->GetRectTransform()->WorldCorners();
    EXPECT_NEAR(corners[1].y, 1920.0f - 20.0f, 1e-3f);
    EXPECT_NEAR(corners[2].x - corners[1].x, 1080.0f - 40.0f, 1e-3f);

    // Next has no anchoredPosition and sits in the centre, clear of the caption 300 above it. This
    // one tap must run both onClick entries, the text and the fill.
    Click(ScreenPoint({0.0f, 0.0f}));
    EXPECT_EQ(GameObject::Find("Caption")->GetComponent<engine::ui::Label>()->Text(), "LEVEL 2");
    EXPECT_FLOAT_EQ(bar->FillAmount(), 1.0f);
}

} // namespace
