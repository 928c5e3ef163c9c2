/*
 * Fits a root canvas to the screen: ScaleFactor compares the screen with the reference resolution,
 * and ApplyLayout writes the result and the screen centre to the transform. Awake adds the
 * components a canvas needs and lays it out once, while enabling and disabling add it to and
 * remove it from UiSystem. A canvas below another canvas leaves its transform alone.
 */
#include "engine/ui/Canvas.h"

#include "engine/ui/UiFieldDeclarations.h"

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

#include <cmath>

namespace engine::ui {

float Canvas::ScaleFactorFor(Vector2 screenSize, Vector2 reference, float match, bool expand) {
    // The negated comparisons also catch NaN, which a plain test for zero or less would let
    // through to the divisions and logarithms below.
    if (!(reference.x > 0.0f) || !(reference.y > 0.0f) || !(screenSize.x > 0.0f) || !(screenSize.y > 0.0f)) {
        return 1.0f;
    }
    // The smaller ratio keeps the whole reference area visible: a 1600 by 900 screen with an 800
    // by 600 reference gives min(2, 1.5) = 1.5.
    if (expand) {
        return std::fmin(screenSize.x / reference.x, screenSize.y / reference.y);
    }
    const float t = std::isfinite(match) ? std::fmin(std::fmax(match, 0.0f), 1.0f) : 0.5f;
    // Blending the two ratios in log space makes 0.5 their geometric mean, so growing the width
    // and shrinking the height by the same factor leaves the scale alone.
    const float logWidth = std::log2(screenSize.x / reference.x);
    const float logHeight = std::log2(screenSize.y / reference.y);
    // A t of 0 follows the width alone and 1 the height alone. With ratios 4 and 1 and t at 0.5,
    // the logs 2 and 0 blend to 1, giving a scale of 2.
    return std::exp2(logWidth + (logHeight - logWidth) * t);
}

float Canvas::ScaleFactor() const {
    return ScaleFactorFor({static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())},
                          referenceResolution, matchWidthOrHeight, expand);
}

Vector2 Canvas::Size() const {
    const float scale = ScaleFactor();
    return {static_cast<float>(Screen::Width()) / scale, static_cast<float>(Screen::Height()) / scale};
}

bool Canvas::IsRootCanvas() const {
    // The walk starts at the parent, since starting at its own transform would find this very
    // canvas.
    for (const Transform* at = GetTransform().Parent(); at != nullptr; at = at->Parent()) {
        if (at->GetGameObject().GetComponent<Canvas>() != nullptr) {
            return false;
        }
    }
    return true;
}

void Canvas::ApplyLayout() {
    if (!IsRootCanvas()) {
        return;
    }
    Transform& transform = GetTransform();
    const float scale = ScaleFactor();
    const Vector3 center{static_cast<float>(Screen::Width()) * 0.5f,
                         static_cast<float>(Screen::Height()) * 0.5f, 0.0f};
    // Position, rotation and scale are written only when they differ, so repeating the layout on
    // an unchanged screen sets nothing.
    if (transform.Position() != center) {
        transform.SetPosition(center);
    }
    if (transform.Rotation() != Quaternion::Identity()) {
        transform.SetRotation(Quaternion::Identity());
    }
    // A parent's scale is undone, so the canvas always maps reference pixels to the screen.
    const Transform* parent = transform.Parent();
    const Vector3 parentScale = parent != nullptr ? parent->LossyScale() : Vector3::One();
    // With a scale of 3 under a parent scaled by 2, the local scale is 1.5. A parent scale of 0
    // cannot be undone, so the plain scale is used instead of dividing by it.
    const Vector3 scaled{parentScale.x != 0.0f ? scale / parentScale.x : scale,
                         parentScale.y != 0.0f ? scale / parentScale.y : scale, 1.0f};
    if (transform.LocalScale() != scaled) {
        transform.SetLocalScale(scaled);
    }
}

void Canvas::ForceUpdateCanvases() {
    if (UiSystem* system = UiSystem::Find()) {
        system->Layout();
    }
}

void Canvas::Awake() {
    GameObject& object = GetGameObject();
    if (object.GetComponent<RectTransform>() == nullptr) {
        object.AddComponent<RectTransform>();
    }
    if (object.GetComponent<CanvasRenderer>() == nullptr) {
        object.AddComponent<CanvasRenderer>();
    }
    ApplyLayout();
}

void Canvas::OnEnable() {
    UiSystem::Get().Add(*this);
}

void Canvas::OnDisable() {
    // Find, unlike Get, does not create the service just to remove a canvas from it.
    if (UiSystem* system = UiSystem::Find()) {
        system->Remove(*this);
    }
}

void Canvas::Declare(TypeBuilder<Canvas>& type) {
    type.Field("referenceResolution", &Canvas::referenceResolution)
        .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .Field("expand", &Canvas::expand)
        .Field("sortingOrder", &Canvas::sortingOrder);
}

} // namespace engine::ui
