#include "engine/app/AppRunner.h"
#include "engine/app/WindowHost.h"
#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Image.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/ScreenText.h"
#include "tests/engine/app/AppTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <vector>

namespace {

using engine::Color;
using engine::Image;
using engine::Pixel;
using engine::Vector2;
using engine::Vector3;

// Frames drawn offscreen through the window host (SDL's offscreen driver when there is no
// display), compared by RGB only.
class ScreenshotTest : public apptest::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        engine::WindowHost::UseOffscreenDriverIfNoDisplay();
        options.screenshotFile = (directory / "frame.png").string();
    }

    Image Shoot(const engine::GameStartup& scene) {
        std::ostringstream out;
        std::ostringstream messages;
        const int status = engine::AppRunner::Run(options, scene, out, messages);
        if (status != 0) {
            ADD_FAILURE() << messages.str();
            return {};
        }
        EXPECT_NE(out.str().find(R"("host":"screenshot")"), std::string::npos) << out.str();
        std::optional<Image> image = Image::LoadPng(options.screenshotFile);
        if (!image) {
            ADD_FAILURE() << "no PNG written";
            return {};
        }
        return *image;
    }
    static bool Bright(Pixel p) { return p.r > 200 && p.g > 200 && p.b > 200; }
    static bool Black(Pixel p) { return p.r < 3 && p.g < 3 && p.b < 3; }

    static engine::Camera& AddCamera(const Vector3& position, const Vector3& lookAt) {
        engine::GameObject* object = engine::GameObject::Create("Main Camera");
        object->SetTag("MainCamera");
        auto* camera = object->AddComponent<engine::Camera>();
        camera->SetBackgroundColor(Color::Black());
        object->GetTransform().SetPosition(position);
        object->GetTransform().LookAt(lookAt);
        return *camera;
    }
    static engine::Light& AddSun(const Vector3& euler, float intensity) {
        engine::GameObject* object = engine::GameObject::Create("Sun");
        object->GetTransform().SetEulerAngles(euler);
        auto* sun = object->AddComponent<engine::Light>();
        sun->SetColor(Color::White());
        sun->SetIntensity(intensity);
        return *sun;
    }
    static engine::MeshRenderer& AddShape(engine::PrimitiveType type, const Vector3& position,
                                          const Vector3& scale, const Color& color) {
        engine::GameObject* object = engine::GameObject::Create("Shape");
        object->GetTransform().SetPosition(position);
        object->GetTransform().SetLocalScale(scale);
        return *object->AddComponent<engine::MeshRenderer>(engine::Primitives::Get(type),
                                                           engine::Material::Create(color));
    }
};

// At a reduced render scale the 3D scene is stretched over the whole area while the interface
// keeps its full-size pixels in their place.
TEST_F(ScreenshotTest, ALitCubeInTheCentreAndTextWhereItBelongsAtEveryRenderScale) {
    for (const float renderScale : {1.0f, engine::RenderSettings::MinRenderScale}) {
        SCOPED_TRACE(renderScale);
        struct {
            Vector2 textPoint;
            Vector2 textSize;
        } expected{};
        const Image image = Shoot([&](const engine::AppOptions&) {
            engine::RenderSettings::SetAmbient({0.2f, 0.2f, 0.2f}, {0.2f, 0.2f, 0.2f});
            engine::RenderSettings::SetShadowsEnabled(false);
            engine::RenderSettings::SetRenderScale(renderScale);
            AddCamera({0.0f, 0.0f, -5.0f}, {0.0f, 0.0f, 0.0f});
            AddSun({0.0f, 0.0f, 0.0f}, 0.6f); // shining along +z, straight onto the cube's front
            AddShape(engine::PrimitiveType::Cube, {0.0f, 0.0f, 0.0f}, {2.0f, 2.0f, 2.0f}, {0.8f, 0.4f, 0.2f});
            auto* text = engine::GameObject::Create("Title")->AddComponent<engine::ScreenText>("H");
            text->SetPosition({0.5f, 0.85f});
            text->SetFontSize(160.0f);
            text->SetShadow(false);
            expected = {text->ScreenPoint(), text->ScreenSize()};
            return true;
        });
        ASSERT_EQ(image.Width(), 540);
        ASSERT_EQ(image.Height(), 960);

        // Albedo times (ambient 0.2 + sun 0.6 x facing 1): (0.64, 0.32, 0.16).
        const Pixel centre = image.At(270, 480);
        EXPECT_NEAR(centre.r, 163, 2);
        EXPECT_NEAR(centre.g, 82, 2);
        EXPECT_NEAR(centre.b, 41, 2);
        EXPECT_TRUE(Black(image.At(270, 40))) << "the background above the cube";

        // The text's box in image rows (top first), with a little margin for the smooth edge.
        const int left = static_cast<int>(expected.textPoint.x - expected.textSize.x * 0.5f) - 3;
        const int right = static_cast<int>(expected.textPoint.x + expected.textSize.x * 0.5f) + 3;
        const int top = 960 - static_cast<int>(expected.textPoint.y + expected.textSize.y * 0.5f) - 3;
        const int bottom = 960 - static_cast<int>(expected.textPoint.y - expected.textSize.y * 0.5f) + 3;
        int inside = 0;
        int outside = 0;
        for (int y = 0; y < 400; ++y) {
            for (int x = 0; x < 540; ++x) {
                if (!Bright(image.At(x, y))) {
                    continue;
                }
                (x >= left && x <= right && y >= top && y <= bottom ? inside : outside) += 1;
            }
        }
        EXPECT_GT(inside, 300) << "the H is drawn";
        EXPECT_EQ(outside, 0) << "and nowhere else";
    }
}

TEST_F(ScreenshotTest, TheSunCastsAShadowAndAWideWindowGetsBars) {
    options.windowWidth = 800;
    options.windowHeight = 960;
    Vector3 shadowed;
    Vector3 lit;
    const Image image = Shoot([&](const engine::AppOptions&) {
        engine::Camera& camera = AddCamera({0.0f, 10.0f, 0.0f}, {0.0f, 0.0f, 0.0f});
        // Down at 60 degrees from the side: the box's shadow falls beside it, towards +x.
        engine::Light& sun = AddSun({60.0f, 90.0f, 0.0f}, 1.0f);
        sun.SetShadowStrength(1.0f);
        AddShape(engine::PrimitiveType::Plane, {0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, Color::White());
        AddShape(engine::PrimitiveType::Cube, {0.0f, 1.5f, 0.0f}, {1.0f, 1.0f, 1.0f}, Color::Red());
        shadowed = camera.WorldToScreenPoint({1.1f, 0.0f, 0.0f});
        lit = camera.WorldToScreenPoint({-1.4f, 0.0f, 0.0f});
        return true;
    });
    ASSERT_EQ(image.Width(), 800);
    // The widest game area is 3:4, 720 wide, centred: 40 black columns each side.
    EXPECT_TRUE(Black(image.At(20, 480)));
    EXPECT_TRUE(Black(image.At(780, 480)));
    const auto at = [&](const Vector3& screen) {
        return image.At(40 + static_cast<int>(screen.x), 960 - static_cast<int>(screen.y));
    };
    const Pixel inShadow = at(shadowed);
    const Pixel inSun = at(lit);
    EXPECT_GT(inSun.r, inShadow.r + 60) << "shadowed ground is clearly darker";
    EXPECT_GT(inShadow.g, 80) << "and still the ground, not the red box";
}

// Soft shadows take the map's bilinear compare, a ramp a few pixels wide at the edge; hard ones
// compare the nearest texel, so the edge steps from shadow to sun at once.
TEST_F(ScreenshotTest, SoftShadowEdgesRampAndHardOnesStep) {
    for (const bool soft : {true, false}) {
        SCOPED_TRACE(soft ? "soft" : "hard");
        Vector3 inside;
        Vector3 beyond;
        const Image image = Shoot([&](const engine::AppOptions&) {
            engine::Camera& camera = AddCamera({0.0f, 10.0f, 0.0f}, {0.0f, 0.0f, 0.0f});
            AddSun({60.0f, 90.0f, 0.0f}, 1.0f).SetShadowStrength(1.0f);
            engine::RenderSettings::SetSoftShadowsAllowed(soft);
            AddShape(engine::PrimitiveType::Plane, {0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, Color::White());
            AddShape(engine::PrimitiveType::Cube, {0.0f, 1.5f, 0.0f}, {1.0f, 1.0f, 1.0f}, Color::Red());
            // From the middle of the box's shadow out across its far edge into the sun.
            inside = camera.WorldToScreenPoint({1.1f, 0.0f, 0.0f});
            beyond = camera.WorldToScreenPoint({2.5f, 0.0f, 0.0f});
            return true;
        });
        ASSERT_EQ(image.Width(), 540);
        const auto at = [&](float t) {
            const Vector3 p = inside + (beyond - inside) * t;
            return image.At(static_cast<int>(p.x), image.Height() - 1 - static_cast<int>(p.y));
        };
        const int dark = at(0.0f).r;
        const int lit = at(1.0f).r;
        ASSERT_GT(lit, dark + 60);
        int between = 0;
        for (int i = 0; i <= 400; ++i) {
            const int r = at(static_cast<float>(i) / 400.0f).r;
            between += r > dark + 15 && r < lit - 15 ? 1 : 0;
        }
        // Steps of a quarter pixel: every pixel on the line is met about four times.
        if (soft) {
            EXPECT_GE(between, 8) << "a ramp of two pixels or more";
        } else {
            EXPECT_EQ(between, 0) << "no pixel between shadow and sun";
        }
    }
}

// A large surface looks the shadow map up only where shadows can fall and is drawn plain elsewhere:
// every shadow must still show, however far it falls from its caster, and the surface's lit colour
// must be the same inside those regions as outside them.
TEST_F(ScreenshotTest, ALargeReceiverShowsEveryShadowAndOneLitColour) {
    std::vector<Vector3> shadows;
    Vector3 litPoint;
    Vector3 sunDirection;
    const Image image = Shoot([&](const engine::AppOptions&) {
        engine::RenderSettings::SetAmbient({0.3f, 0.3f, 0.3f}, {0.3f, 0.3f, 0.3f});
        engine::RenderSettings::SetSoftShadowsAllowed(false); // a step edge: no colours between
        engine::Camera& camera = AddCamera({0.0f, 6.0f, -8.0f}, {0.0f, 0.0f, 3.0f});
        engine::Light& sun = AddSun({50.0f, 30.0f, 0.0f}, 0.6f);
        sun.SetShadowStrength(1.0f);
        sunDirection = sun.Direction();
        AddShape(engine::PrimitiveType::Plane, {0.0f, 0.0f, 10.0f}, {4.0f, 1.0f, 4.0f}, Color::White());
        // Two boxes on the ground apart from each other, and one up high whose shadow falls far
        // from it.
        for (const Vector3& caster :
             {Vector3{-1.5f, 0.5f, 2.0f}, Vector3{1.5f, 0.5f, 9.0f}, Vector3{-1.0f, 3.0f, 3.0f}}) {
            AddShape(engine::PrimitiveType::Cube, caster, {0.6f, 0.6f, 0.6f}, Color::Red());
            const Vector3 ground = caster + sunDirection * (caster.y / -sunDirection.y);
            shadows.push_back(camera.WorldToScreenPoint(ground));
        }
        litPoint = camera.WorldToScreenPoint({1.0f, 0.0f, 0.5f});
        return true;
    });
    ASSERT_EQ(image.Width(), 540);
    const auto at = [&](const Vector3& screen) {
        return image.At(static_cast<int>(screen.x), image.Height() - 1 - static_cast<int>(screen.y));
    };
    const Pixel lit = at(litPoint);
    ASSERT_GT(lit.g, 150) << "the ground in the sun";
    for (const Vector3& shadow : shadows) {
        EXPECT_LT(at(shadow).g, lit.g - 60) << "a shadow at " << shadow.x << ", " << shadow.y;
    }
    // No pixel is nearly, but not quite, the lit ground.
    int odd = 0;
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            const Pixel p = image.At(x, y);
            const int off = std::max({std::abs(p.r - lit.r), std::abs(p.g - lit.g), std::abs(p.b - lit.b)});
            odd += off > 2 && off < 40 ? 1 : 0;
        }
    }
    EXPECT_EQ(odd, 0);
}

TEST_F(ScreenshotTest, AnUnwritableFileFailsTheRun) {
    options.screenshotFile = (directory / "missing-folder" / "frame.png").string();
    std::ostringstream out;
    std::ostringstream messages;
    EXPECT_EQ(engine::AppRunner::Run(options, nullptr, out, messages), 1);
    EXPECT_NE(messages.str().find("cannot write --screenshot"), std::string::npos) << messages.str();
}

} // namespace
