#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/ui/Rect.h"

#include <array>

namespace engine {
template <typename T>
class TypeBuilder;
}

namespace engine::ui {

// The rectangle of a UI element inside its parent's rectangle. Anchors are fractions of the
// parent's rectangle (equal anchors pin a point, different ones stretch), the pivot is the
// fraction of the element's own rectangle that sits at the anchored position, and sizeDelta is
// the size beyond the anchors' span. Units are the canvas's reference pixels.
//
// The element's transform follows: the UI layout writes its local x and y (the pivot's place in
// the parent, in reference pixels) and keeps z, rotation and scale, so under a canvas an
// element's world x and y are its screen position in pixels. A transform moved by other code
// (a tween of its local position) moves anchoredPosition with it.
class RectTransform final : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition;
    Vector2 sizeDelta{100.0f, 100.0f};

    // The corners' offsets from their anchors: lower-left and upper-right.
    Vector2 OffsetMin() const;
    Vector2 OffsetMax() const;
    void SetOffsetMin(Vector2 offset);
    void SetOffsetMax(Vector2 offset);
    void SetAnchors(Vector2 min, Vector2 max);
    // Fills the parent, inset by the given margins (left, bottom) and (right, top).
    void Stretch(Vector2 insetMin = {}, Vector2 insetMax = {});
    // Pins the element at `anchor` of the parent with this size, its pivot there too.
    void Place(Vector2 anchor, Vector2 position, Vector2 size);

    // The rectangle in the element's own space (origin at the pivot), from the current values.
    Rect LocalRect() const;
    // The same inside a parent rectangle already known (the layout walk passes it down).
    Rect LocalRectIn(const Rect& parent) const;
    Vector2 Size() const { return LocalRect().Size(); }
    // Where the pivot sits in the parent's space, from the current values.
    Vector2 LayoutPosition() const;
    // The rectangle's corners in world space (screen pixels under a canvas): lower-left,
    // upper-left, upper-right, lower-right.
    std::array<Vector3, 4> WorldCorners() const;
    // A screen point (pixels) in this element's own space.
    Vector2 ScreenToLocal(Vector2 screenPoint) const;
    bool ContainsScreenPoint(Vector2 screenPoint) const;

    // The parent's rectangle, or an empty one at the parent's origin when it is not a UI element.
    Rect ParentRect() const;
    RectTransform* ParentRectTransform() const;

    // Writes the layout into the transform; the UI system does this for every element each frame.
    void ApplyLayout();
    void ApplyLayout(const Rect& parent);
    // The layout pass's steps for an element known not to be a root canvas: its rectangle inside
    // its parent's, and writing its place there into the transform (when it moved).
    Rect RectIn(const Rect& parent) const { return ComputeRect(parent); }
    void ApplyPosition(const Rect& parent);

    // Authored fields and operations (see TypeBuilder.h).
    static void Declare(TypeBuilder<RectTransform>& type);
    void Awake() override;

private:
    bool IsCanvasRoot() const;
    Rect ComputeRect(const Rect& parent) const;
    Vector2 ComputePosition(const Rect& parent) const;

    Vector2 _written;
    bool _hasWritten = false;
};

} // namespace engine::ui
