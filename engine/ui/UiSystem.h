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
// headless game never builds a draw list. Each root canvas keeps its elements and triangles
// (CanvasCache), so an unchanged UI costs a check per element, not a walk and a redraw.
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

private:
    std::vector<Canvas*> _canvases; // in enable order
    std::vector<CanvasRenderer*> _renderers;
    mutable std::vector<Canvas*> _ordered;
    // The canvases the draw list was last put together from, in order.
    std::vector<Canvas*> _drawnCanvases;
    std::vector<uint32_t> _drawnOffsets; // where each one's vertices start in the list
    UiDrawList _drawList;
};

} // namespace engine::ui
