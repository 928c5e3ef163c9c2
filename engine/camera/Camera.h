#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Matrix4x4.h"
#include "engine/core/Ray.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace engine {

template <typename T>
class TypeBuilder;

// The real camera the scene is drawn through. It looks along its transform's forward (+z).
// Screen points are pixels with the origin at the bottom-left; their z is the distance in front
// of the camera.
class Camera final : public Component {
public:
    // The enabled camera tagged "MainCamera", else the first enabled camera; nullptr if none.
    static Camera* Main();
    static void Declare(TypeBuilder<Camera>& type);

    float FieldOfView() const { return _fieldOfView; } // vertical, degrees
    void SetFieldOfView(float degrees) { _fieldOfView = degrees; }
    // On a screen narrower than this aspect (width over height) the view keeps the width it has
    // at this aspect and grows in height instead, so a taller phone shows what a reference phone
    // shows side to side, plus more above and below. 0, the default, keeps the field of view.
    float KeepWidthBelowAspect() const { return _keepWidthBelowAspect; }
    void SetKeepWidthBelowAspect(float aspect) { _keepWidthBelowAspect = aspect; }
    // The vertical field of view the camera draws with on the current screen, in degrees.
    float EffectiveFieldOfView() const;
    float NearClipPlane() const { return _near; }
    void SetNearClipPlane(float distance) { _near = distance; }
    float FarClipPlane() const { return _far; }
    void SetFarClipPlane(float distance) { _far = distance; }
    const Color& BackgroundColor() const { return _background; }
    void SetBackgroundColor(const Color& color) { _background = color; }
    // Width over height of the screen it draws to.
    float Aspect() const;

    // World to the OpenGL eye space (looking down -z).
    Matrix4x4 ViewMatrix() const;
    Matrix4x4 ProjectionMatrix() const;

    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    // Viewport points run from (0, 0) at the bottom-left to (1, 1).
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Ray ScreenPointToRay(const Vector2& screen) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    float TanHalfFieldOfView() const;

    float _fieldOfView = 60.0f;
    float _keepWidthBelowAspect = 0.0f;
    float _near = 0.3f;
    float _far = 1000.0f;
    Color _background = Color::FromBytes(112, 178, 230);
};

} // namespace engine
