#include "UiTestScene.h"

#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

#include <cmath>

namespace {

using engine::GameObject;
using engine::Screen;
using engine::Vector2;
using engine::Vector3;
using engine::ui::Canvas;
using engine::ui::RectTransform;
using engine::ui::UiFactory;

class LayoutTest : public engine::test::UiTest {};

TEST(CanvasScaleTest, ReferenceResolutionScalesToTheGameArea) {
    struct Case {
        Vector2 screen;
        float match;
        float scale;
    };
    const Case cases[] = {
        {{1080, 1920}, 0.5f, 1.0f},
        {{540, 960}, 0.5f, 0.5f},
        {{1440, 2560}, 0.0f, 1.3333333f},
        // A taller phone: width decides at 0, height at 1, their geometric mean at 0.5.
        {{1080, 2400}, 0.0f, 1.0f},
        {{1080, 2400}, 1.0f, 1.25f},
        {{1080, 2400}, 0.5f, std::sqrt(1.25f)},
        // A landscape window: the two ratios cancel out at 0.5.
        {{1920, 1080}, 0.5f, 1.0f},
        {{1920, 1080}, 1.0f, 0.5625f},
        // Broken content falls back to something drawable.
        {{1080, 1920}, std::nanf(""), 1.0f},
        {{0, 1920}, 0.5f, 1.0f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Canvas::ScaleFactorFor(c.screen, {1080, 1920}, c.match), c.scale, 1e-5f)
            << c.screen.x << "x" << c.screen.y << " match " << c.match;
    }
    // Expanded, the smaller ratio wins whatever the match: the reference fits on every shape.
    const Case expanded[] = {
        {{1080, 1920}, 1.0f, 1.0f},
        {{1080, 2340}, 1.0f, 1.0f}, // a taller phone: its width
        {{1440, 1920}, 0.0f, 1.0f}, // a tablet: its height
        {{720, 1920}, 0.5f, 0.6666667f},
    };
    for (const Case& c : expanded) {
        EXPECT_NEAR(Canvas::ScaleFactorFor(c.screen, {1080, 1920}, c.match, true), c.scale, 1e-5f)
            << c.screen.x << "x" << c.screen.y;
    }
}

TEST_F(LayoutTest, AnchorsPivotAndOffsetsPlaceElementsAtEveryScreenSize) {
    GameObject* corner = UiFactory::CreateElement("Corner", Root());
    RectTransform& cornerRect = *corner->GetComponent<RectTransform>();
    cornerRect.Place({1.0f, 1.0f}, {-20.0f, -30.0f}, {100.0f, 50.0f}); // pinned to the upper-right
    GameObject* bar = UiFactory::CreateElement("Bar", Root());
    RectTransform& barRect = *bar->GetComponent<RectTransform>();
    barRect.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f}); // stretched along the bottom
    barRect.pivot = {0.5f, 0.0f};
    barRect.SetOffsetMin({40.0f, 10.0f});
    barRect.SetOffsetMax({-40.0f, 130.0f});

    const Vector2 sizes[] = {{1080, 1920}, {540, 960}, {720, 1600}, {1920, 1080}};
    for (const Vector2 size : sizes) {
        Screen::Set(static_cast<int>(size.x), static_cast<int>(size.y));
        Frame();
        const float scale = canvas->ScaleFactor();
        const Vector2 canvasSize = canvas->Size();
        EXPECT_NEAR(canvasSize.x * scale, size.x, 1e-2f);
        EXPECT_NEAR(canvasSize.y * scale, size.y, 1e-2f);

        // The element's world position is its pivot's screen position in pixels.
        const Vector3 pivot = corner->GetTransform().Position();
        EXPECT_NEAR(pivot.x, size.x - 20.0f * scale, 1e-2f) << size.x;
        EXPECT_NEAR(pivot.y, size.y - 30.0f * scale, 1e-2f) << size.x;
        const auto corners = cornerRect.WorldCorners();
        EXPECT_NEAR(corners[0].x, size.x - 120.0f * scale, 1e-2f);
        EXPECT_NEAR(corners[0].y, size.y - 80.0f * scale, 1e-2f);

        // The stretched bar keeps its margins in reference pixels and follows the canvas width.
        EXPECT_NEAR(barRect.Size().x, canvasSize.x - 80.0f, 1e-2f);
        EXPECT_NEAR(barRect.Size().y, 120.0f, 1e-3f);
        const auto barCorners = barRect.WorldCorners();
        EXPECT_NEAR(barCorners[0].x, 40.0f * scale, 1e-2f);
        EXPECT_NEAR(barCorners[0].y, 10.0f * scale, 1e-2f);
        EXPECT_NEAR(barCorners[2].x, size.x - 40.0f * scale, 1e-2f);
        EXPECT_TRUE(barRect.ContainsScreenPoint({size.x * 0.5f, 60.0f * scale}));
        EXPECT_FALSE(barRect.ContainsScreenPoint({size.x * 0.5f, 140.0f * scale}));
    }
}

TEST_F(LayoutTest, OffsetsAndSizeAgreeWhateverThePivot) {
    RectTransform& rect = *UiFactory::CreateElement("Box", Root())->GetComponent<RectTransform>();
    rect.SetAnchors({0.2f, 0.3f}, {0.6f, 0.3f});
    rect.pivot = {0.25f, 0.75f};
    rect.SetOffsetMin({10.0f, -50.0f});
    rect.SetOffsetMax({-30.0f, 70.0f});
    EXPECT_EQ(rect.OffsetMin(), (Vector2{10.0f, -50.0f}));
    EXPECT_EQ(rect.OffsetMax(), (Vector2{-30.0f, 70.0f}));
    EXPECT_EQ(rect.sizeDelta, (Vector2{-40.0f, 120.0f}));
    // Lower-left corner: the lower anchor plus the offset, in the parent (canvas, centred) space.
    const engine::ui::Rect local = rect.LocalRect();
    const Vector2 position = rect.LayoutPosition();
    const Vector2 canvasSize = canvas->Size();
    EXPECT_NEAR(position.x + local.min.x, -canvasSize.x * 0.5f + canvasSize.x * 0.2f + 10.0f, 1e-3f);
    EXPECT_NEAR(position.y + local.min.y, -canvasSize.y * 0.5f + canvasSize.y * 0.3f - 50.0f, 1e-3f);
    EXPECT_NEAR(local.Width(), canvasSize.x * 0.4f - 40.0f, 1e-3f);
    EXPECT_NEAR(local.Height(), 120.0f, 1e-3f);
}

TEST_F(LayoutTest, NestedElementsLayOutInTheirParentsRectangle) {
    GameObject* panel = UiFactory::CreateElement("Panel", Root());
    RectTransform& panelRect = *panel->GetComponent<RectTransform>();
    panelRect.Place({0.0f, 0.0f}, {100.0f, 200.0f}, {400.0f, 300.0f});
    GameObject* child = UiFactory::CreateElement("Child", panel->GetTransform());
    child->GetComponent<RectTransform>()->Stretch({10.0f, 20.0f}, {30.0f, 40.0f});
    Frame();
    const auto corners = child->GetComponent<RectTransform>()->WorldCorners();
    EXPECT_NEAR(corners[0].x, 110.0f, 1e-3f);
    EXPECT_NEAR(corners[0].y, 220.0f, 1e-3f);
    EXPECT_NEAR(corners[2].x, 470.0f, 1e-3f);
    EXPECT_NEAR(corners[2].y, 460.0f, 1e-3f);
    // A scaled parent (a pulse tween) scales what is inside it around its pivot.
    panel->GetTransform().SetLocalScale({2.0f, 2.0f, 1.0f});
    Frame();
    const auto scaled = child->GetComponent<RectTransform>()->WorldCorners();
    EXPECT_NEAR(scaled[0].x, 120.0f, 1e-3f);
    EXPECT_NEAR(scaled[2].y, 720.0f, 1e-3f);
}

TEST_F(LayoutTest, MovingTheTransformMovesTheAnchoredPosition) {
    GameObject* icon = UiFactory::CreateElement("Icon", Root());
    RectTransform& rect = Place(*icon, {0.0f, 0.0f}, {50.0f, 50.0f});
    engine::Transform& transform = icon->GetTransform();
    engine::Tweens::LocalMoveY(transform, 300.0f, 0.1f);
    for (int i = 0; i < 12; ++i) {
        Frame();
    }
    EXPECT_NEAR(rect.anchoredPosition.y, 300.0f, 1e-3f);
    EXPECT_NEAR(transform.Position().y, 960.0f + 300.0f, 1e-2f);
    // The layout does not pull it back on a resize; it stays at its anchored place.
    Screen::Set(540, 960);
    Frame();
    EXPECT_NEAR(transform.Position().y, 480.0f + 150.0f, 1e-2f);
}

TEST_F(LayoutTest, AnImageKeepsItsOwnRectTransform) {
    // Graphics and canvases add the rectangle they need.
    GameObject* plain = GameObject::Create("Plain", &Root());
    plain->AddComponent<engine::ui::Image>();
    ASSERT_NE(plain->GetComponent<RectTransform>(), nullptr);
    GameObject* other = GameObject::Create("OtherCanvas");
    other->AddComponent<Canvas>();
    EXPECT_NE(other->GetComponent<RectTransform>(), nullptr);
    EXPECT_NEAR(other->GetTransform().Position().x, 540.0f, 1e-3f);
}

} // namespace
