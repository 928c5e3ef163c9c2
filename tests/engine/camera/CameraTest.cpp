/*
 * Checks how a camera maps between world, viewport and screen, and which camera counts as the main
 * one. Most tests place a camera, project a point with a known answer, and compare the result or
 * send it back the other way. The screen size is shared state that feeds every projection, so the
 * pixel values expected here depend on it. Viewport positions run from 0 to 1 across the view,
 * screen positions count pixels from the bottom left, and z is the distance ahead of the camera in
 * both.
 */
#include "CameraTestScene.h"

#include "engine/core/Mathf.h"
#include "engine/core/Matrix4x4.h"
#include "engine/core/Quaternion.h"

#include <cmath>

namespace {

using camera_test::CameraScene;
using camera_test::ExpectNear;
using camera_test::Near;
using engine::Vector2;
using engine::Vector3;

class CameraTest : public CameraScene {
protected:
    // Every call adds another camera to the scene, which the test for the main camera relies on.
    static engine::Camera& RealCamera(const Vector3& position, const Vector3& eulerDegrees,
                                      float fieldOfView = 60.0f) {
        engine::GameObject* object = engine::GameObject::Create("Camera");
        object->GetTransform().SetPosition(position);
        object->GetTransform().SetEulerAngles(eulerDegrees);
        auto* camera = object->AddComponent<engine::Camera>();
        camera->SetFieldOfView(fieldOfView);
        return *camera;
    }
};

TEST_F(CameraTest, PointsOnTheFrustumEdgesLandOnTheScreenEdges) {
    // A 90-degree view on a 1080 x 1920 screen: one metre ahead, the top edge is one metre up.
    const engine::Camera& camera = RealCamera(Vector3::Zero(), Vector3::Zero(), 90.0f);
    // At 90 degrees half the height equals the depth, so half the width one metre ahead is the
    // aspect ratio, 0.5625.
    const float halfWidth = 1080.0f / 1920.0f;
    ExpectNear(camera.WorldToScreenPoint({0.0f, 0.0f, 1.0f}), {540.0f, 960.0f, 1.0f}, 1e-2f);
    // Two metres ahead the view reaches two metres up, so this point sits on the top edge, at y =
    // 1920.
    ExpectNear(camera.WorldToScreenPoint({0.0f, 2.0f, 2.0f}), {540.0f, 1920.0f, 2.0f}, 1e-2f);
    ExpectNear(camera.WorldToScreenPoint({-halfWidth, -1.0f, 1.0f}), {0.0f, 0.0f, 1.0f}, 1e-2f);
    ExpectNear(camera.WorldToViewportPoint({halfWidth * 3.0f, 0.0f, 3.0f}), {1.0f, 0.5f, 3.0f});
    // Behind the camera the depth is negative.
    EXPECT_LT(camera.WorldToScreenPoint({0.0f, 0.0f, -5.0f}).z, 0.0f);
}

TEST_F(CameraTest, ScreenAndWorldPointsRoundTrip) {
    const engine::Camera& camera = RealCamera({3.0f, 8.0f, -12.0f}, {25.0f, -40.0f, 10.0f}, 50.0f);
    // The points cover the centre, two opposite corners and depths from 0.3 to 250, on a camera
    // turned about all three axes.
    const Vector3 screenPoints[] = {
        {540.0f, 960.0f, 1.0f}, {0.0f, 0.0f, 10.0f}, {1080.0f, 1920.0f, 0.3f}, {123.0f, 1700.0f, 250.0f}};
    for (const Vector3& screen : screenPoints) {
        const Vector3 world = camera.ScreenToWorldPoint(screen);
        const engine::Transform& transform = camera.GetTransform();
        // Depth is measured along the view direction, not along the slanted line to the point, and
        // the two differ away from the centre.
        EXPECT_NEAR(Vector3::Dot(world - transform.Position(), transform.Forward()), screen.z, 1e-3f)
            << "z is the distance in front of the camera";
        ExpectNear(camera.WorldToScreenPoint(world), screen, 0.02f);
    }
    const Vector3 worldPoints[] = {{0.0f, 0.0f, 0.0f}, {5.0f, 2.0f, 3.0f}, {-4.0f, 6.0f, 1.0f}};
    for (const Vector3& world : worldPoints) {
        const Vector3 screen = camera.WorldToScreenPoint(world);
        ASSERT_GT(screen.z, 0.0f);
        ExpectNear(camera.ScreenToWorldPoint(screen), world, 1e-3f);
    }
}

TEST_F(CameraTest, BelowItsAspectAViewKeepsItsWidthAndGrowsInHeight) {
    engine::Camera& camera = RealCamera(Vector3::Zero(), Vector3::Zero(), 90.0f);
    // The limit is set to the shape of the authored screen. Below it the vertical angle has to
    // widen so that the horizontal extent stays the same.
    camera.SetKeepWidthBelowAspect(1080.0f / 1920.0f);
    // At the reference aspect and wider, the authored field of view: 9:16, then 3:4.
    for (const int width : {1080, 1440}) {
        engine::Screen::Set(width, 1920);
        EXPECT_NEAR(camera.EffectiveFieldOfView(), 90.0f, 1e-3f) << width;
    }
    // A 9:19.5 phone: a point on the 9:16 view's right edge stays on the right edge; the view
    // reaches higher than the authored one.
    engine::Screen::Set(1080, 2340);
    const float halfWidth = 1080.0f / 1920.0f;
    // Without the widening, this point would fall outside the narrower view, at a viewport x above
    // 1.
    EXPECT_NEAR(camera.WorldToViewportPoint({halfWidth, 0.0f, 1.0f}).x, 1.0f, 1e-4f);
    EXPECT_LT(camera.WorldToViewportPoint({0.0f, 1.0f, 1.0f}).y, 1.0f);
    // Half the height one metre ahead grows by 2340 / 1920 = 1.21875, which makes the angle about
    // 101.3 degrees.
    EXPECT_NEAR(camera.EffectiveFieldOfView(), 2.0f * std::atan(2340.0f / 1920.0f) * engine::Mathf::Rad2Deg,
                1e-3f);
    const Vector3 world{0.3f, -0.4f, 2.0f};
    ExpectNear(camera.ScreenToWorldPoint(camera.WorldToScreenPoint(world)), world, 1e-4f);
    // The matrices must use the widened angle as well, or drawing would disagree with the point
    // conversions. Viewport 0 to 1 corresponds to -1 to 1 here, hence the doubling and the minus
    // one.
    const Vector3 ndc = (camera.ProjectionMatrix() * camera.ViewMatrix()).MultiplyPoint(world);
    EXPECT_NEAR(ndc.x, camera.WorldToViewportPoint(world).x * 2.0f - 1.0f, 1e-4f);
    EXPECT_NEAR(ndc.y, camera.WorldToViewportPoint(world).y * 2.0f - 1.0f, 1e-4f);
    // A screen thinner than any phone still gets a view short of a straight angle.
    engine::Screen::Set(1, 4000);
    // The plain formula would give 2 * atan(0.5625 * 4000), about 179.95 degrees, so the angle has
    // to be limited.
    EXPECT_LT(camera.EffectiveFieldOfView(), 179.5f);
}

TEST_F(CameraTest, ProjectionMatricesAgreeWithTheViewportMapping) {
    const engine::Camera& camera = RealCamera({1.0f, 2.0f, 3.0f}, {10.0f, 30.0f, 0.0f}, 70.0f);
    const Vector3 world{4.0f, 1.0f, 12.0f};
    const Vector3 viewport = camera.WorldToViewportPoint(world);
    // The view matrix stands on the right because it applies first, taking the point into camera
    // space before it is projected.
    const Vector3 ndc = (camera.ProjectionMatrix() * camera.ViewMatrix()).MultiplyPoint(world);
    EXPECT_NEAR(ndc.x, viewport.x * 2.0f - 1.0f, 1e-4f);
    EXPECT_NEAR(ndc.y, viewport.y * 2.0f - 1.0f, 1e-4f);
    // A visible point between the near and far planes has to land strictly inside the depth range.
    EXPECT_GT(ndc.z, -1.0f);
    EXPECT_LT(ndc.z, 1.0f);
}

TEST_F(CameraTest, RayThroughTheScreenCentreRunsAlongTheViewFromTheNearPlane) {
    engine::Camera& camera = RealCamera({0.0f, 10.0f, -5.0f}, {35.0f, 20.0f, 0.0f});
    // The near distance is set by hand so that the expected ray origin, half a metre ahead of the
    // camera, is known.
    camera.SetNearClipPlane(0.5f);
    const engine::Transform& transform = camera.GetTransform();
    const engine::Ray ray = camera.ScreenPointToRay({540.0f, 960.0f});
    ExpectNear(ray.direction, transform.Forward());
    ExpectNear(ray.origin, transform.Position() + transform.Forward() * 0.5f);

    // A ray through any pixel passes through the world point that pixel shows.
    const Vector3 world{2.0f, 0.0f, 10.0f};
    const Vector3 screen = camera.WorldToScreenPoint(world);
    const engine::Ray toWorld = camera.ScreenPointToRay({screen.x, screen.y});
    // This picks the point on the ray closest to the world point, so the two agree only if the ray
    // really passes through it. The dot product is a distance because the direction has length
    // one.
    const Vector3 along = toWorld.GetPoint(Vector3::Dot(world - toWorld.origin, toWorld.direction));
    ExpectNear(along, world, 1e-3f);
}

TEST_F(CameraTest, MainPrefersTheTaggedEnabledCamera) {
    EXPECT_EQ(engine::Camera::Main(), nullptr);
    engine::Camera& first = RealCamera(Vector3::Zero(), Vector3::Zero());
    engine::Camera& tagged = RealCamera(Vector3::Zero(), Vector3::Zero());
    // With no tag set, an enabled camera still serves as the main one, here the one created first.
    EXPECT_EQ(engine::Camera::Main(), &first);
    tagged.GetGameObject().SetTag("MainCamera");
    EXPECT_EQ(engine::Camera::Main(), &tagged);
    // Being disabled outweighs the tag, so the choice falls back to the untagged camera.
    tagged.SetEnabled(false);
    EXPECT_EQ(engine::Camera::Main(), &first);
}

} // namespace
