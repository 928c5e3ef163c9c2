/*
 * Checks how much of a rectangle a filled image covers, first as bare geometry and then through
 * the UI's drawing path. The geometry tests build triangles for a fixed box and inspect their
 * area, point coverage, texture coordinates and winding, with no scene. The fixture tests put
 * images on a canvas and look at the resulting draw list, or at the frame packet a FrameBuilder
 * fills. The last test steps frames so that tweens change fill and opacity over time.
 */
#include "UiTestScene.h"

#include "engine/camera/Camera.h"
#include "engine/render/FrameBuilder.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ImageGeometry.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiTweens.h"

#include <cmath>

namespace {

using engine::Vector2;
using engine::ui::FillMethod;
using engine::ui::ImageFill;
using engine::ui::ImageGeometry;
using engine::ui::ImageType;
using engine::ui::Rect;
using engine::ui::UiVertex;

// The box is centred on the origin, so the sign of a point's x and y tells which quarter it lies
// in. Being twice as wide as high, it separates a sweep that reaches a corner at each eighth from
// a true 45 degree one: from the bottom middle, an eighth must cover 100 x 50 / 2 = 2500, while a
// true 45 degrees would cover only 1250.
const Rect Box{{-100.0f, -50.0f}, {100.0f, 50.0f}}; // 200 x 100: radial fills are not a plain angle
const Rect Uv{{0.0f, 0.0f}, {1.0f, 1.0f}};

// Holds one build's triangles in a fixed array. Only the first count vertices belong to the shape,
// so both helpers pass count along with the array.
struct Built {
    UiVertex vertices[ImageGeometry::MaxVertices];
    int count = 0;
    float Area() const { return ImageGeometry::Area(vertices, count); }
    bool Covers(Vector2 p) const { return ImageGeometry::Covers(vertices, count, p); }
};

Built Build(FillMethod method, int origin, float amount, bool clockwise = true) {
    Built built;
    built.count =
        ImageGeometry::Build(Box, Uv, {ImageType::Filled, method, origin, clockwise, amount}, built.vertices);
    return built;
}

TEST(ImageFillTest, FillsCoverTheirShareOfTheRectangle) {
    const float area = Box.Width() * Box.Height();
    for (const FillMethod method : {FillMethod::Horizontal, FillMethod::Vertical, FillMethod::Radial360}) {
        // Radial fills are tried from four origins, the straight ones from their two ends.
        for (int origin = 0; origin < (method == FillMethod::Radial360 ? 4 : 2); ++origin) {
            // Direction is also flipped for the straight fills, whose area must come out the same
            // either way.
            for (const bool clockwise : {true, false}) {
                // A ring sweeps at an even angle, so its area is the share only at each eighth.
                const float odd = method == FillMethod::Radial360 ? 0.625f : 0.8f;
                for (const float amount : {0.0f, 0.125f, 0.25f, 0.5f, odd, 1.0f}) {
                    const Built built = Build(method, origin, amount, clockwise);
                    EXPECT_NEAR(built.Area(), area * amount, area * 1e-4f)
                        << static_cast<int>(method) << " origin " << origin << " amount " << amount;
                    ASSERT_LE(built.count, ImageGeometry::MaxVertices);
                }
            }
        }
    }
    // Out-of-range and broken amounts are held at the ends.
    EXPECT_EQ(Build(FillMethod::Horizontal, 0, -1.0f).count, 0);
    // NaN fails every ordered comparison, so it can slip through a plain range clamp; here it must
    // give no vertices, just as a negative amount does.
    EXPECT_EQ(Build(FillMethod::Horizontal, 0, std::nanf("")).count, 0);
    EXPECT_NEAR(Build(FillMethod::Horizontal, 0, 3.0f).Area(), area, 1e-2f);
}

TEST(ImageFillTest, FillsStartAtTheirOrigin) {
    // Half a bar from the left covers the left half; from the right, the right half.
    EXPECT_TRUE(Build(FillMethod::Horizontal, 0, 0.5f).Covers({-60.0f, 0.0f}));
    EXPECT_FALSE(Build(FillMethod::Horizontal, 0, 0.5f).Covers({60.0f, 0.0f}));
    EXPECT_TRUE(Build(FillMethod::Horizontal, 1, 0.5f).Covers({60.0f, 0.0f}));
    // Three tenths of the height is 30 units, so the fill from the bottom spans y -50 to -20, and
    // the one from the top spans 20 to 50.
    EXPECT_TRUE(Build(FillMethod::Vertical, 0, 0.3f).Covers({0.0f, -30.0f}));
    EXPECT_FALSE(Build(FillMethod::Vertical, 0, 0.3f).Covers({0.0f, 0.0f}));
    EXPECT_TRUE(Build(FillMethod::Vertical, 1, 0.3f).Covers({0.0f, 40.0f}));

    // A clockwise ring from the bottom reaches the left side first, like a clock hand from six.
    const Built quarter = Build(FillMethod::Radial360, 0, 0.25f, true);
    EXPECT_TRUE(quarter.Covers({-60.0f, -30.0f}));
    EXPECT_FALSE(quarter.Covers({60.0f, -30.0f}));
    EXPECT_FALSE(quarter.Covers({-60.0f, 30.0f}));
    const Built counter = Build(FillMethod::Radial360, 0, 0.25f, false);
    EXPECT_TRUE(counter.Covers({60.0f, -30.0f}));
    EXPECT_FALSE(counter.Covers({-60.0f, -30.0f}));
    // Three quarters from the top, clockwise: everything but the upper-left quarter.
    const Built most = Build(FillMethod::Radial360, 2, 0.75f, true);
    EXPECT_TRUE(most.Covers({60.0f, 30.0f}));
    EXPECT_TRUE(most.Covers({60.0f, -30.0f}));
    EXPECT_TRUE(most.Covers({-60.0f, -30.0f}));
    EXPECT_FALSE(most.Covers({-60.0f, 30.0f}));
}

TEST(ImageFillTest, TextureCoordinatesFollowTheCut) {
    const Built half = Build(FillMethod::Horizontal, 0, 0.5f);
    for (int i = 0; i < half.count; ++i) {
        const UiVertex& v = half.vertices[i];
        // Uv is the unit square, so each coordinate must equal the vertex's relative place in the
        // box. The cut at x = 0 therefore gets u = 0.5, which shows the texture is cropped and not
        // squeezed into the filled part.
        EXPECT_NEAR(v.uv.x, (v.position.x - Box.min.x) / Box.Width(), 1e-5f);
        EXPECT_NEAR(v.uv.y, (v.position.y - Box.min.y) / Box.Height(), 1e-5f);
        EXPECT_LE(v.uv.x, 0.5f + 1e-5f);
    }
    // Every triangle winds counter-clockwise.
    const Built ring = Build(FillMethod::Radial360, 1, 0.6f, true);
    for (int i = 0; i < ring.count; i += 3) {
        const Vector2 a = ring.vertices[i].position;
        const Vector2 b = ring.vertices[i + 1].position;
        const Vector2 c = ring.vertices[i + 2].position;
        // This cross product is twice the triangle's signed area, positive for counter-clockwise.
        // Zero is accepted, so a triangle collapsed to a line passes.
        EXPECT_GE((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x), 0.0f);
    }
}

class ImageDrawTest : public engine::test::UiTest {};

TEST_F(ImageDrawTest, ImagesDrawInScreenPixelsWithTheirGroupsOpacity) {
    engine::Screen::Set(540, 960); // half the reference size
    engine::ui::Image* bar = engine::ui::UiFactory::CreateImage("Bar", Root(), {1.0f, 0.0f, 0.0f, 1.0f});
    Place(bar->GetGameObject(), {0.0f, 0.0f}, {400.0f, 100.0f});
    bar->type = ImageType::Filled;
    bar->SetFillAmount(0.5f);
    // The opacities of nested groups multiply: 0.5 here and 0.5 on the canvas give the 0.25 alpha
    // expected in each vertex.
    bar->GetGameObject().AddComponent<engine::ui::CanvasGroup>()->SetAlpha(0.5f);
    canvasObject->AddComponent<engine::ui::CanvasGroup>()->SetAlpha(0.5f);

    const engine::ui::UiDrawList& list = engine::ui::UiSystem::Get().BuildDrawList();
    ASSERT_EQ(list.Batches().size(), 1u);
    // Two triangles, written out without shared vertices.
    ASSERT_EQ(list.Vertices().size(), 6u);
    float minX = 1e9f;
    float maxX = -1e9f;
    for (const engine::DynamicVertex& vertex : list.Vertices()) {
        minX = std::fmin(minX, vertex.position.x);
        maxX = std::fmax(maxX, vertex.position.x);
        EXPECT_EQ(vertex.color, engine::PackColor({1.0f, 0.0f, 0.0f, 0.25f}));
    }
    // At half scale the 400 unit bar is 200 pixels wide around the screen's middle, x = 270. It
    // starts at 170, and the half fill ends at 270.
    EXPECT_NEAR(minX, 270.0f - 100.0f, 1e-3f);
    EXPECT_NEAR(maxX, 270.0f, 1e-3f);

    // Hidden panels and fully transparent groups draw nothing.
    canvasObject->GetComponent<engine::ui::CanvasGroup>()->SetAlpha(0.0f);
    EXPECT_TRUE(engine::ui::UiSystem::Get().BuildDrawList().Empty());
    // Opacity is restored first, so that the empty list below can only come from the inactive
    // object.
    canvasObject->GetComponent<engine::ui::CanvasGroup>()->SetAlpha(1.0f);
    bar->GetGameObject().SetActive(false);
    EXPECT_TRUE(engine::ui::UiSystem::Get().BuildDrawList().Empty());
}

TEST_F(ImageDrawTest, TheRendererGetsTheUiOnceWhateverTheNumberOfCanvases) {
    engine::ui::UiFactory::CreateImage("A", Root());
    engine::GameObject* second = engine::ui::UiFactory::CreateCanvas("Second", 5);
    engine::ui::UiFactory::CreateImage("B", second->GetTransform());
    engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
    engine::FramePacket packet;
    engine::FrameBuilder builder;
    builder.Build(engine::Camera::Main(), 1080, 1920, packet);
    // Six vertices for each of the two images; if both canvases handed over the whole UI there
    // would be 24.
    EXPECT_EQ(packet.screenVertices.size(), 12u);
    // Without the first canvas the second one hands the UI over.
    engine::Object::DestroyImmediate(canvasObject);
    builder.Build(engine::Camera::Main(), 1080, 1920, packet);
    // The packet is reused, so six also shows that a build replaces the earlier vertices;
    // appending would leave 18.
    EXPECT_EQ(packet.screenVertices.size(), 6u);
}

TEST_F(ImageDrawTest, FillAndFadeShortcutsTweenTheirTargets) {
    engine::ui::Image* bar = engine::ui::UiFactory::CreateImage("Bar", Root());
    bar->type = ImageType::Filled;
    bar->SetFillAmount(0.2f);
    // A bar told to go past full stops at full.
    engine::ui::UiTweens::FillAmount(*bar, 1.6f, 0.25f).SetEase(engine::Ease::Linear);
    for (int i = 0; i < 6; ++i) {
        Frame();
    }
    // The fill is caught partway, so the kill below has a running tween to stop.
    EXPECT_GT(bar->FillAmount(), 0.2f);
    EXPECT_LT(bar->FillAmount(), 1.0f);
    // Killing the image's tweens leaves the fill where it was.
    const float held = bar->FillAmount();
    // Kill returns how many tweens it ended, here the single fill tween on this bar.
    EXPECT_EQ(engine::Tweens::Kill(*bar), 1);
    Frame();
    EXPECT_EQ(bar->FillAmount(), held);
    engine::ui::UiTweens::FillAmount(*bar, 1.6f, 0.1f);
    for (int i = 0; i < 10; ++i) {
        Frame();
    }
    // The comparison is exact: the overshooting target of 1.6 must end on 1 itself, not merely
    // close to it.
    EXPECT_EQ(bar->FillAmount(), 1.0f);

    // A panel that fades in after a delay: invisible for the delay, fully visible after the fade.
    auto* group = canvasObject->AddComponent<engine::ui::CanvasGroup>();
    group->SetAlpha(0.0f);
    engine::ui::UiTweens::Fade(*group, 1.0f, 0.5f).SetDelay(2.0f);
    // At sixty frames a second the delay lasts 120 frames, so 119 stop just short of it and the
    // opacity must still be exactly zero. The 32 frames that follow cover the last delay frame and
    // the 30 of the fade, with one to spare.
    for (int i = 0; i < 119; ++i) {
        Frame();
    }
    EXPECT_EQ(group->Alpha(), 0.0f);
    for (int i = 0; i < 32; ++i) {
        Frame();
    }
    EXPECT_EQ(group->Alpha(), 1.0f);
}

} // namespace
