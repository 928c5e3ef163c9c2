#pragma once

#include "engine/core/Runtime.h"
#include "engine/core/Vector2.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UiDrawList.h"

#include <vector>

namespace engine {
class GameObject;
}

namespace engine::ui {

class Canvas;
class CanvasRenderer;
class RectTransform;

// The runtime's screen UI: the enabled canvases, the layout of their elements, pointer hits and
// the draw list. At the start of every frame it lays the UI out and lets the event system
// deliver pointer events; after the late updates it lays out again, so what is drawn and what
// game code reads of element positions match the frame's changes. Drawing is on demand: the
// headless game never builds a draw list.
class UiSystem final : public RuntimeService {
public:
    static UiSystem& Get();
    static UiSystem* Find();

    UiSystem();

    void Add(Canvas& canvas);
    void Remove(Canvas& canvas);
    // Root canvases in drawing order: by sortingOrder, then in the order they were enabled.
    const std::vector<Canvas*>& Canvases() const;

    void Add(CanvasRenderer& renderer);
    void Remove(CanvasRenderer& renderer);
    // The canvas renderer that hands the UI to the renderer this frame: the first active one.
    const CanvasRenderer* Drawer() const;

    // Places every canvas and element and refreshes the selectables' tints.
    void Layout();

    // The topmost element under a screen point that takes pointers, or nullptr.
    GameObject* RaycastTop(Vector2 screenPoint) const;
    // Every element under the point that takes pointers, topmost first.
    void RaycastAll(Vector2 screenPoint, std::vector<GameObject*>& hits) const;

    // The triangles of every visible graphic, in drawing order, for the renderer.
    const UiDrawList& BuildDrawList();
    const UiDrawList& DrawList() const { return _drawList; }

    // Visits every active element of the canvases in drawing order, parents before children,
    // with its rectangle in its own space and its groups' state.
    template <typename Visit>
    void Walk(Visit&& visit) const {
        for (Canvas* canvas : Canvases()) {
            WalkCanvas(*canvas, visit);
        }
    }

private:
    template <typename Visit>
    void WalkCanvas(Canvas& canvas, Visit& visit) const;
    template <typename Visit>
    static void WalkElement(GameObject& object, const Rect& parent, CanvasGroup::State above, Visit& visit);

    std::vector<Canvas*> _canvases; // in enable order
    std::vector<CanvasRenderer*> _renderers;
    mutable std::vector<Canvas*> _ordered;
    UiDrawList _drawList;
};

} // namespace engine::ui

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

template <typename Visit>
void UiSystem::WalkCanvas(Canvas& canvas, Visit& visit) const {
    GameObject& root = canvas.GetGameObject();
    const Transform* parent = root.GetTransform().Parent();
    const CanvasGroup::State above =
        parent != nullptr ? CanvasGroup::Resolve(parent->GetGameObject()) : CanvasGroup::State{};
    WalkElement(root, Rect{}, above, visit);
}

template <typename Visit>
void UiSystem::WalkElement(GameObject& object, const Rect& parent, CanvasGroup::State above, Visit& visit) {
    if (!object.ActiveInHierarchy() || object.IsBeingDestroyed()) {
        return;
    }
    RectTransform* rectTransform = object.GetComponent<RectTransform>();
    if (rectTransform == nullptr) {
        return; // only UI elements take part; a plain object ends its branch
    }
    const Rect rect = rectTransform->LocalRectIn(parent);
    const CanvasGroup::State state = CanvasGroup::Apply(object, above);
    visit(object, *rectTransform, parent, rect, state);
    const Transform& transform = object.GetTransform();
    for (int i = 0; i < transform.ChildCount(); ++i) {
        WalkElement(transform.GetChild(i)->GetGameObject(), rect, state, visit);
    }
}

} // namespace engine::ui
