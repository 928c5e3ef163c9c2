/*
 * Checks the geometry of rounded rectangles and shadows, the layout of a safe area, and which
 * control the Return key presses. The shape tests count vertices, measure areas and compare packed
 * colours in the draw list, so no renderer is needed. The focus test feeds key events through
 * Input and steps the runtime, moving the selection in the EventSystem between presses.
 */
#include "UiTestScene.h"

#include "engine/core/Mathf.h"
#include "engine/render/FramePacket.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ImageGeometry.h"
#include "engine/ui/RoundedRect.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiDrawList.h"

#include <cmath>

namespace {

using engine::GameObject;
using engine::Vector2;
using engine::ui::Rect;
using engine::ui::RoundedRect;
using engine::ui::UiVertex;

class ShapesAndFocusTest : public engine::test::UiTest {};

TEST_F(ShapesAndFocusTest, RoundedCornersCutTheCornersAndCapAtHalfTheShortSide) {
    const Rect box{{-100.0f, -50.0f}, {100.0f, 50.0f}};
    struct Case {
        float radius;
        float expectedRadius;
    };
    // 20 is kept, 500 is capped at 50, half of the short side of 100, and -3 becomes 0.
    for (const Case& c : {Case{20.0f, 20.0f}, Case{500.0f, 50.0f}, Case{-3.0f, 0.0f}}) {
        UiVertex vertices[RoundedRect::MaxFillVertices];
        const int count = RoundedRect::Fill(box, c.radius, box, {{0, 0}, {1, 1}}, vertices);
        const float r = c.expectedRadius;
        // Polygon corners approximate the arcs from inside: a little more than the true area.
        const float trueArea = 200.0f * 100.0f - (4.0f - engine::Mathf::PI) * r * r;
        // Rounding takes (4 - pi) * r * r off the box in all: with r = 20 that is about 343 of
        // 20000, more than the 1 % tolerance of about 197, so corners left uncut would fail.
        EXPECT_NEAR(engine::ui::ImageGeometry::Area(vertices, count), trueArea, 0.01f * trueArea) << c.radius;
        // This point lies one unit in from both edges of a corner, so rounding by 20 or 50 cuts it
        // off and a radius of 0 keeps it.
        EXPECT_EQ(engine::ui::ImageGeometry::Covers(vertices, count, {99.0f, 49.0f}), r < 1.0f) << c.radius;
        EXPECT_TRUE(engine::ui::ImageGeometry::Covers(vertices, count, {0.0f, 49.0f}));
    }
}

TEST_F(ShapesAndFocusTest, AShadowDrawsBehindItsImageFadingOutAndTakesNoTaps) {
    GameObject* panel = engine::ui::UiFactory::CreateElement("Panel", Root());
    auto* image = panel->AddComponent<engine::ui::Image>();
    image->cornerRadius = 30.0f;
    image->color = {1, 1, 1, 0.6f};                           // the shadow shows through, core and all
    auto* shadow = panel->AddComponent<engine::ui::Shadow>(); // after the image, yet drawn first
    Place(*panel, {0, 0}, {400, 200});
    const engine::ui::UiDrawList& list = engine::ui::UiSystem::Get().BuildDrawList();
    ASSERT_EQ(list.Vertices().size(),
              static_cast<size_t>(engine::ui::Shadow::VertexCount + RoundedRect::MaxFillVertices));
    const uint32_t shadowColour = engine::PackColor(shadow->color);
    // The first vertex being the shadow's and the last the image's shows the drawing order.
    EXPECT_EQ(list.Vertices().front().color, shadowColour);
    EXPECT_EQ(list.Vertices().back().color, engine::PackColor(image->color));
    bool fadesOut = false;
    for (int i = 0; i < engine::ui::Shadow::VertexCount; ++i) {
        // The top byte is the alpha; one fully transparent vertex is enough.
        fadesOut = fadesOut || (list.Vertices()[static_cast<size_t>(i)].color >> 24) == 0;
    }
    EXPECT_TRUE(fadesOut);
    // With the image taken out of the hit test, a hit at the centre would have to come from the
    // shadow.
    image->raycastTarget = false;
    EXPECT_EQ(engine::ui::UiSystem::Get().RaycastTop(ScreenPoint({0, 0})), nullptr);
}

// The shadow's solid core lies under its own image: when that image is plain and opaque and covers
// it whole, only the band fading out around it is drawn.
TEST_F(ShapesAndFocusTest, AnOpaquePlainImageHidesItsShadowsCore) {
    struct Case {
        const char* what;
        float imageAlpha;
        Vector2 offset;
        bool imageEnabled;
        bool coreDrawn;
    };
    // The offsets lie around 12, half the softness of 24. A length of 10 keeps the core hidden, 12
    // does not, and {11, -6} does not either: both parts are below 12 but its length is about
    // 12.5.
    const Case cases[] = {
        {"opaque, the core well inside", 1.0f, {0, -10}, true, false},
        {"translucent", 0.99f, {0, -10}, true, true},
        {"the core reaching the image's edge", 1.0f, {0, -12}, true, true},
        {"moved sideways past the edge", 1.0f, {11, -6}, true, true},
        {"the image switched off", 1.0f, {0, -10}, false, true},
    };
    GameObject* panel = engine::ui::UiFactory::CreateElement("Panel", Root());
    auto* image = panel->AddComponent<engine::ui::Image>();
    image->cornerRadius = 30.0f;
    auto* shadow = panel->AddComponent<engine::ui::Shadow>();
    shadow->softness = 24.0f;
    Place(*panel, {0, 0}, {400, 200});
    // One panel serves all cases, so each pass sets the alpha, the enabled state and the offset
    // anew.
    for (const Case& c : cases) {
        image->color = {1, 1, 1, c.imageAlpha};
        image->SetEnabled(c.imageEnabled);
        shadow->offset = c.offset;
        Frame();
        const size_t imageVertices = c.imageEnabled ? RoundedRect::MaxFillVertices : 0;
        const int shadowVertices =
            c.coreDrawn ? engine::ui::Shadow::VertexCount : engine::ui::Shadow::BandVertexCount;
        EXPECT_EQ(engine::ui::UiSystem::Get().BuildDrawList().Vertices().size(),
                  static_cast<size_t>(shadowVertices) + imageVertices)
            << c.what;
    }
}

TEST_F(ShapesAndFocusTest, ASafeAreaKeepsItsChildrenInsideTheScreenInsets) {
    engine::Screen::SetInsets({0.0f, 34.0f, 0.0f, 47.0f});
    GameObject* safe = engine::ui::UiFactory::CreateElement("Safe", Root());
    safe->AddComponent<engine::ui::SafeArea>();
    Frame();
    const auto corners = safe->GetComponent<engine::ui::RectTransform>()->WorldCorners();
    // Corner 0 is at the bottom and corner 1 at the top: 34 up from the lower edge, and 1920 - 47
    // = 1873.
    EXPECT_NEAR(corners[0].y, 34.0f, 0.01f);
    EXPECT_NEAR(corners[1].y, 1920.0f - 47.0f, 0.01f);
    EXPECT_NEAR(corners[0].x, 0.0f, 0.01f);
    // A negative or NaN inset is not taken over; the result equals default insets.
    engine::Screen::SetInsets({-5.0f, NAN, 0.0f, 0.0f});
    EXPECT_EQ(engine::Screen::Insets(), engine::SafeInsets{});
}

TEST_F(ShapesAndFocusTest, SubmitPressesTheFocusedControlOnly) {
    engine::ui::Button* button = engine::ui::UiFactory::CreateButton("Next", Root(), "Next");
    engine::ui::Toggle* toggle = engine::ui::UiFactory::CreateToggle("Sound", Root(), true);
    int clicks = 0;
    button->Clicked.Add([&clicks] { ++clicks; });
    // Return goes down in one frame and up in the next, so the following call starts from a
    // released key.
    const auto submit = [] {
        engine::Input::NewFrame(1.0f / 60.0f);
        engine::Input::FeedKey(engine::KeyCode::Return, true);
        engine::Runtime::Get().Step(1.0f / 60.0f);
        engine::Input::NewFrame(1.0f / 60.0f);
        engine::Input::FeedKey(engine::KeyCode::Return, false);
        engine::Runtime::Get().Step(1.0f / 60.0f);
    };
    engine::ui::EventSystem& events = engine::ui::EventSystem::Get();
    submit();
    EXPECT_EQ(clicks, 0) << "nothing focused";
    events.SetSelectedGameObject(&button->GetGameObject());
    submit();
    EXPECT_EQ(clicks, 1);
    // The toggle started on, so one press turns it off, and the button's count stays at 1.
    events.SetSelectedGameObject(&toggle->GetGameObject());
    submit();
    EXPECT_FALSE(toggle->IsOn());
    EXPECT_EQ(clicks, 1);
    button->GetGameObject().SetActive(false);
    events.SetSelectedGameObject(&button->GetGameObject());
    submit();
    EXPECT_EQ(clicks, 1) << "a hidden button is not pressed";
}

} // namespace
