/*
 * Derives view and projection matrices from the transform and the lens settings, and converts
 * points between world, viewport and screen. Enabled cameras enter themselves in a list kept as a
 * runtime service, from which Main picks one. The projection and the point conversions share
 * TanHalfFieldOfView, so a converted point agrees with the drawn picture even when a narrow screen
 * widens the view. Results are worked out from the current screen size and transform on each call.
 */
#include "engine/camera/Camera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeBuilder.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

namespace {
// tan(89.5 degrees): a view kept wide on an absurdly thin screen stops short of a straight angle.
constexpr float MaxTanHalf = 114.6f;

// Enabled cameras in the order they were enabled.
struct CameraRegistry final : RuntimeService {
    // Plain pointers that own nothing; OnDisable has to take a camera out again before it goes
    // away.
    std::vector<Camera*> cameras;
};
} // namespace

void Camera::Declare(TypeBuilder<Camera>& type) {
    type.Field("fieldOfView", &Camera::_fieldOfView)
        .Field("keepWidthBelowAspect", &Camera::_keepWidthBelowAspect)
        .Field("nearClipPlane", &Camera::_near)
        .Field("farClipPlane", &Camera::_far)
        .Field("backgroundColor", &Camera::_background);
}

Camera* Camera::Main() {
    CameraRegistry* registry = Runtime::Get().FindService<CameraRegistry>();
    if (registry == nullptr || registry->cameras.empty()) {
        return nullptr;
    }
    // Order decides between several tagged cameras: the one enabled first wins.
    for (Camera* camera : registry->cameras) {
        if (camera->CompareTag("MainCamera")) {
            return camera;
        }
    }
    return registry->cameras.front();
}

void Camera::OnEnable() {
    Runtime::Get().Service<CameraRegistry>().cameras.push_back(this);
}

void Camera::OnDisable() {
    if (CameraRegistry* registry = Runtime::Get().FindService<CameraRegistry>()) {
        auto& cameras = registry->cameras;
        // Removing this way keeps the others in enable order, which Main depends on.
        cameras.erase(std::remove(cameras.begin(), cameras.end(), this), cameras.end());
    }
}

float Camera::Aspect() const {
    // Converted before dividing, since whole-number division would turn 1080 by 1920 into 0
    // instead of 0.5625.
    return static_cast<float>(Screen::Width()) / static_cast<float>(Screen::Height());
}

Matrix4x4 Camera::ViewMatrix() const {
    const Transform& transform = GetTransform();
    // Unit scale keeps the scale of the object out of the view.
    const Matrix4x4 cameraToWorld =
        Matrix4x4::TRS(transform.Position(), transform.Rotation(), Vector3::One());
    // The flip is applied after the move into camera space: a point 5 units ahead goes from z = 5
    // to z = -5.
    return Matrix4x4::Scale({1.0f, 1.0f, -1.0f}) * cameraToWorld.Inverse();
}

float Camera::TanHalfFieldOfView() const {
    const float tanHalf = std::tan(_fieldOfView * Mathf::Deg2Rad * 0.5f);
    const float aspect = Aspect();
    if (_keepWidthBelowAspect > 0.0f && aspect > 0.0f && aspect < _keepWidthBelowAspect) {
        // The half-width at unit depth is tanHalf * aspect; keep the reference one.
        return std::min(tanHalf * _keepWidthBelowAspect / aspect, MaxTanHalf);
    }
    return tanHalf;
}

float Camera::EffectiveFieldOfView() const {
    return 2.0f * std::atan(TanHalfFieldOfView()) * Mathf::Rad2Deg;
}

Matrix4x4 Camera::ProjectionMatrix() const {
    return Matrix4x4::Perspective(EffectiveFieldOfView(), Aspect(), _near, _far);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const Transform& transform = GetTransform();
    const Vector3 local = Quaternion::Inverse(transform.Rotation()) * (world - transform.Position());
    const float depth = local.z;
    const float tanHalf = TanHalfFieldOfView();
    // A point level with the camera has no projection and would divide by almost zero, so it gets
    // the centre of the view. Points behind it come out mirrored with a negative z, so callers
    // need to look at z.
    if (std::fabs(depth) < 1e-6f) {
        return {0.5f, 0.5f, depth};
    }
    const float ndcX = local.x / (depth * tanHalf * Aspect());
    const float ndcY = local.y / (depth * tanHalf);
    return {(ndcX + 1.0f) * 0.5f, (ndcY + 1.0f) * 0.5f, depth};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    const Vector3 viewport = WorldToViewportPoint(world);
    return {viewport.x * static_cast<float>(Screen::Width()),
            viewport.y * static_cast<float>(Screen::Height()), viewport.z};
}

// Undoes WorldToScreenPoint: pixels become -1 to 1, then grow with the depth in screen.z.
Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    const float ndcX = screen.x / static_cast<float>(Screen::Width()) * 2.0f - 1.0f;
    const float ndcY = screen.y / static_cast<float>(Screen::Height()) * 2.0f - 1.0f;
    const float tanHalf = TanHalfFieldOfView();
    const Vector3 local{ndcX * screen.z * tanHalf * Aspect(), ndcY * screen.z * tanHalf, screen.z};
    const Transform& transform = GetTransform();
    return transform.Position() + transform.Rotation() * local;
}

Ray Camera::ScreenPointToRay(const Vector2& screen) const {
    // Two points under the same pixel, one unit of depth apart, give the direction; the ray starts
    // on the near plane.
    const Vector3 nearPoint = ScreenToWorldPoint({screen.x, screen.y, _near});
    const Vector3 farPoint = ScreenToWorldPoint({screen.x, screen.y, _near + 1.0f});
    return Ray(nearPoint, farPoint - nearPoint);
}

} // namespace engine
