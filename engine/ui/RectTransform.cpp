/*
 * Turns anchors, pivot, anchoredPosition and sizeDelta into a rectangle and a place in the parent,
 * and writes that place into the transform. ComputeRect and ComputePosition hold the arithmetic;
 * the offset setters, Stretch and Place are other ways of filling the same five fields. LocalRect
 * climbs through ParentRect until it meets a root canvas or a parent without a RectTransform, so
 * callers that already know the parent's rectangle pass it in. ApplyPosition also works backwards,
 * taking over moves made on the transform since its last write.
 */
#include "engine/ui/RectTransform.h"

#include "engine/ui/UiFieldDeclarations.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"

namespace engine::ui {

namespace {
Vector2 Scale(Vector2 a, Vector2 b) {
    return {a.x * b.x, a.y * b.y};
}
} // namespace

Vector2 RectTransform::OffsetMin() const {
    return anchoredPosition - Scale(sizeDelta, pivot);
}

Vector2 RectTransform::OffsetMax() const {
    return anchoredPosition + Scale(sizeDelta, Vector2::One() - pivot);
}

// Moves the lower-left corner and leaves the upper-right where it is. With the default pivot and
// size at position 0, OffsetMin is -50; setting -30 gives a change of 20, size 80 and position 10,
// so OffsetMax stays 50.
void RectTransform::SetOffsetMin(Vector2 offset) {
    const Vector2 change = offset - OffsetMin();
    sizeDelta -= change;
    anchoredPosition += Scale(change, Vector2::One() - pivot);
}

void RectTransform::SetOffsetMax(Vector2 offset) {
    const Vector2 change = offset - OffsetMax();
    sizeDelta += change;
    anchoredPosition += Scale(change, pivot);
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    anchorMin = min;
    anchorMax = max;
}

void RectTransform::Stretch(Vector2 insetMin, Vector2 insetMax) {
    SetAnchors(Vector2::Zero(), Vector2::One());
    SetOffsetMin(insetMin);
    // Offsets count towards the upper right, so an inset from that side is negative.
    SetOffsetMax(-insetMax);
}

void RectTransform::Place(Vector2 anchor, Vector2 position, Vector2 size) {
    SetAnchors(anchor, anchor);
    pivot = anchor;
    anchoredPosition = position;
    sizeDelta = size;
}

Rect RectTransform::ComputeRect(const Rect& parent) const {
    // Stretched anchors make sizeDelta a correction: across a parent 400 wide, anchors 0 and 1
    // with -20 give 380.
    const Vector2 size = Scale(anchorMax - anchorMin, parent.Size()) + sizeDelta;
    const Vector2 lower = -Scale(size, pivot);
    return {lower, lower + size};
}

Vector2 RectTransform::ComputePosition(const Rect& parent) const {
    const Vector2 low = parent.PointAt(anchorMin);
    const Vector2 high = parent.PointAt(anchorMax);
    // The anchored position counts from a point between the anchors, at the pivot's fraction of
    // their span; equal anchors make it the anchor itself.
    const Vector2 reference = low + Scale(high - low, pivot);
    return reference + anchoredPosition;
}

RectTransform* RectTransform::ParentRectTransform() const {
    const Transform* parent = GetTransform().Parent();
    return parent != nullptr ? parent->GetGameObject().GetComponent<RectTransform>() : nullptr;
}

Rect RectTransform::ParentRect() const {
    const RectTransform* parent = ParentRectTransform();
    return parent != nullptr ? parent->LocalRect() : Rect{};
}

bool RectTransform::IsCanvasRoot() const {
    const Canvas* canvas = GetGameObject().GetComponent<Canvas>();
    return canvas != nullptr && canvas->IsRootCanvas();
}

Rect RectTransform::LocalRect() const {
    // A root canvas ignores the parent rectangle, so an empty one will do and no ancestor is
    // asked.
    return IsCanvasRoot() ? LocalRectIn({}) : ComputeRect(ParentRect());
}

Rect RectTransform::LocalRectIn(const Rect& parent) const {
    if (const Canvas* canvas = GetGameObject().GetComponent<Canvas>();
        canvas != nullptr && canvas->IsRootCanvas()) {
        const Vector2 size = canvas->Size();
        return {size * -0.5f, size * 0.5f};
    }
    return ComputeRect(parent);
}

Vector2 RectTransform::LayoutPosition() const {
    return ComputePosition(ParentRect());
}

std::array<Vector3, 4> RectTransform::WorldCorners() const {
    const Rect rect = LocalRect();
    const Transform& transform = GetTransform();
    return {transform.TransformPoint({rect.min.x, rect.min.y, 0.0f}),
            transform.TransformPoint({rect.min.x, rect.max.y, 0.0f}),
            transform.TransformPoint({rect.max.x, rect.max.y, 0.0f}),
            transform.TransformPoint({rect.max.x, rect.min.y, 0.0f})};
}

Vector2 RectTransform::ScreenToLocal(Vector2 screenPoint) const {
    const Vector3 local = GetTransform().InverseTransformPoint({screenPoint.x, screenPoint.y, 0.0f});
    return {local.x, local.y};
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint) const {
    // Tested in the element's own space, so rotation and scale are accounted for.
    return LocalRect().Contains(ScreenToLocal(screenPoint));
}

void RectTransform::ApplyLayout() {
    ApplyLayout(ParentRect());
}

void RectTransform::ApplyLayout(const Rect& parent) {
    if (IsCanvasRoot()) {
        return; // the canvas places its own transform
    }
    ApplyPosition(parent);
}

void RectTransform::ApplyPosition(const Rect& parent) {
    Transform& transform = GetTransform();
    const Vector3 local = transform.LocalPosition();
    // A difference from the last written place means other code moved the transform. Written at x
    // 100 and found at 110, anchoredPosition.x gains 10; this must come before ComputePosition, or
    // the layout would pull the element back. Before the first write there is nothing to compare
    // with, so the transform's initial place is overwritten, not adopted.
    if (_hasWritten && (local.x != _written.x || local.y != _written.y)) {
        anchoredPosition += Vector2{local.x - _written.x, local.y - _written.y};
    }
    const Vector2 position = ComputePosition(parent);
    if (!_hasWritten || position != Vector2{local.x, local.y}) {
        transform.SetLocalPosition({position.x, position.y, local.z});
    }
    _written = position;
    _hasWritten = true;
}

void RectTransform::Awake() {
    ApplyLayout();
}

void RectTransform::Declare(TypeBuilder<RectTransform>& type) {
    type.Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot)
        .Field("anchoredPosition", &RectTransform::anchoredPosition)
        .Field("sizeDelta", &RectTransform::sizeDelta);
}

} // namespace engine::ui
