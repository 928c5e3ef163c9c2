/*
 * Renders UI and scene content with OpenGL into a small offscreen target and checks the colours at
 * chosen points. The fixture owns the renderer and the target, and skips its tests where no
 * context is available. Most tests build elements under the canvas root and call Shoot, which lays
 * them out, draws them and returns the pixels; At then reads these with the origin at the bottom
 * left. The last test draws through a SceneRenderer instead, to see the UI lie over 3D content.
 */
#include "GlTestContext.h"
#include "UiTestScene.h"

#include "engine/camera/Camera.h"
#include "engine/render/FrameBuilder.h"
#include "engine/render/FramePacket.h"
#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/gl/GlOffscreenTarget.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

#include <memory>

namespace {

using engine::GameObject;
using engine::Pixel;
using engine::ui::FillMethod;
using engine::ui::ImageType;
using engine::ui::UiFactory;

constexpr int Width = 108; // a tenth of the reference screen
constexpr int Height = 192;

// Draws the UI through the real renderer into an offscreen target and reads the pixels back.
class ScreenshotTest : public engine::test::UiTest {
protected:
    // The base class runs first because it resets the runtime, creates the canvas and sets 1080 x
    // 1920, which is then replaced by the small size. Without a GL context the test is skipped
    // before a renderer is made; TearDown still runs then, and resetting the empty pointers does
    // nothing.
    void SetUp() override {
        UiTest::SetUp();
        engine::Screen::Set(Width, Height);
        const engine::test::GlTestContext& gl = engine::test::GlTestContext::Shared();
        if (!gl.Valid()) {
            GTEST_SKIP() << "no OpenGL context here: " << gl.Error();
        }
        _renderer = std::make_unique<engine::GlRenderer>();
        ASSERT_TRUE(_renderer->Ready());
        _target = std::make_unique<engine::GlOffscreenTarget>(Width, Height);
        ASSERT_TRUE(_target->Valid());
    }
    // The target and the renderer go before the base class resets the runtime and restores the
    // large screen size.
    void TearDown() override {
        _target.reset();
        _renderer.reset();
        UiTest::TearDown();
    }

    // No frame is stepped here, so layout is forced first; the UI draw list is appended once Build
    // has filled the packet, and the pixels are read back after the default target is bound again.
    engine::Image Shoot() {
        engine::ui::Canvas::ForceUpdateCanvases();
        engine::FramePacket packet;
        engine::FrameBuilder builder;
        builder.Build(nullptr, Width, Height, packet);
        engine::ui::UiSystem::Get().BuildDrawList().AppendTo(packet);
        _target->Bind();
        _renderer->Render(packet, {Width, Height, 0, 0, Width, Height});
        engine::GlOffscreenTarget::BindDefault();
        return _target->Read();
    }
    // A pixel by screen coordinates (origin bottom-left, as the UI counts).
    static Pixel At(const engine::Image& shot, int x, int y) { return shot.At(x, Height - 1 - y); }
    static bool IsRed(Pixel pixel) { return pixel.r > 200 && pixel.g < 40 && pixel.b < 40; }
    static bool IsBlack(Pixel pixel) { return pixel.r < 20 && pixel.g < 20 && pixel.b < 20; }

    std::unique_ptr<engine::GlRenderer> _renderer;
    std::unique_ptr<engine::GlOffscreenTarget> _target;
};

TEST_F(ScreenshotTest, AFilledBarShowsNothingHalfOrAll) {
    engine::ui::Image* bar = UiFactory::CreateImage("Bar", Root(), engine::Color::Red());
    bar->GetGameObject().GetComponent<engine::ui::RectTransform>()->Stretch();
    bar->type = ImageType::Filled;
    bar->fillMethod = FillMethod::Horizontal;

    bar->SetFillAmount(0.0f);
    engine::Image empty = Shoot();
    EXPECT_TRUE(IsBlack(At(empty, 20, 96)));
    EXPECT_TRUE(IsBlack(At(empty, 88, 96)));

    bar->SetFillAmount(0.5f);
    engine::Image half = Shoot();
    // The fill should end at 0.5 * 108 = 54, so 50 and 58 test four pixels to either side of the
    // edge.
    EXPECT_TRUE(IsRed(At(half, 20, 96)));
    EXPECT_TRUE(IsRed(At(half, 50, 96)));
    EXPECT_TRUE(IsBlack(At(half, 58, 96)));
    EXPECT_TRUE(IsBlack(At(half, 88, 96)));

    bar->SetFillAmount(1.0f);
    engine::Image full = Shoot();
    EXPECT_TRUE(IsRed(At(full, 1, 1)));
    EXPECT_TRUE(IsRed(At(full, 88, 96)));
    EXPECT_TRUE(IsRed(At(full, Width - 2, Height - 2)));
}

TEST_F(ScreenshotTest, AHalfRingFromTheBottomClockwiseCoversTheLeftHalf) {
    engine::ui::Image* ring = UiFactory::CreateImage("Ring", Root(), engine::Color::Red());
    ring->GetGameObject().GetComponent<engine::ui::RectTransform>()->Stretch();
    ring->type = ImageType::Filled;
    // Clockwise from the bottom centre the sweep passes the left side first and reaches the top at
    // one half, so x = 20 is filled and x = 88 is not.
    ring->fillMethod = FillMethod::Radial360;
    ring->SetFillAmount(0.5f);
    const engine::Image shot = Shoot();
    EXPECT_TRUE(IsRed(At(shot, 20, 40)));
    EXPECT_TRUE(IsRed(At(shot, 20, 150)));
    EXPECT_TRUE(IsBlack(At(shot, 88, 40)));
    EXPECT_TRUE(IsBlack(At(shot, 88, 150)));
}

TEST_F(ScreenshotTest, LabelsDrawTheirTextOverImages) {
    engine::ui::Image* panel = UiFactory::CreateImage("Panel", Root(), {0.0f, 0.0f, 0.6f, 1.0f});
    panel->GetGameObject().GetComponent<engine::ui::RectTransform>()->Stretch();
    engine::ui::Label* label = UiFactory::CreateLabel("Title", Root(), "LEVEL 7", 200.0f);
    label->GetGameObject().GetComponent<engine::ui::RectTransform>()->Stretch();
    const engine::Image shot = Shoot();
    int bright = 0;
    for (int y = 70; y < 122; ++y) {
        for (int x = 0; x < Width; ++x) {
            const Pixel pixel = At(shot, x, y);
            // The panel has no red or green, so a pixel bright in both belongs to the text.
            bright += pixel.r > 180 && pixel.g > 180 ? 1 : 0;
        }
    }
    EXPECT_GT(bright, 40); // white strokes across the middle
    const Pixel corner = At(shot, 2, 2);
    EXPECT_TRUE(corner.b > 120 && corner.r < 20); // the panel behind
}

TEST_F(ScreenshotTest, TheUiDrawsOverTheSceneThroughTheSceneRenderer) {
    // A green wall filling the camera's view, and a red bar over the lower half of the screen.
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->AddComponent<engine::Camera>();
    GameObject* wall = GameObject::Create("Wall");
    wall->GetTransform().SetPosition({0.0f, 0.0f, 5.0f});
    wall->GetTransform().SetLocalScale({40.0f, 40.0f, 1.0f});
    // Unlit shading shows the green as it is, as no light is added to this scene.
    wall->AddComponent<engine::MeshRenderer>(
        engine::Primitives::Get(engine::PrimitiveType::Cube),
        engine::Material::Create(engine::Color::Green(), engine::Shading::Unlit));
    engine::ui::Image* bar = UiFactory::CreateImage("Bar", Root(), engine::Color::Red());
    engine::ui::RectTransform& rect = *bar->GetGameObject().GetComponent<engine::ui::RectTransform>();
    // The anchors take the lower half, 96 of 192 pixels; with no size or offset added the bar ends
    // there, between the samples at y = 40 and y = 150.
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 0.5f});
    rect.sizeDelta = {};
    rect.anchoredPosition = {};
    // This test does not go through Shoot, so it has to force the layout itself.
    engine::ui::Canvas::ForceUpdateCanvases();

    engine::SceneRenderer scene(*_renderer);
    _target->Bind();
    scene.RenderFrame({Width, Height, 0, 0, Width, Height});
    engine::GlOffscreenTarget::BindDefault();
    const engine::Image shot = _target->Read();
    EXPECT_TRUE(IsRed(At(shot, 54, 40)));
    const Pixel above = At(shot, 54, 150);
    EXPECT_TRUE(above.g > 200 && above.r < 40) << int(above.r) << " " << int(above.g) << " " << int(above.b);
}

} // namespace
