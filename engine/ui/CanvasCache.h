#pragma once

#include "engine/core/Vector2.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UiDrawList.h"

#include <cstdint>
#include <vector>

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace engine::ui {

class Canvas;
class Graphic;
class RectTransform;
class Selectable;

// What a root canvas keeps from frame to frame: its active elements in drawing order (parents
// before children) with the components the UI works with, their rectangles and group states,
// and the triangles they drew. The element list is built again only when the canvas's branch
// changed shape (its transform's hierarchy stamp moved); an element's triangles only when
// something they show changed: its rectangle, its groups' opacity, its transform or one above,
// or a graphic's content, colour, tint or enabled flag. Redrawn triangles that keep their count,
// kinds and textures go in place of the old ones; otherwise the canvas is drawn again whole.
class CanvasCache {
public:
    struct Element {
        GameObject* object = nullptr;
        RectTransform* rectTransform = nullptr;
        Transform* transform = nullptr;
        int parent = -1; // index of the parent element; -1 for the canvas itself
        uint32_t firstGraphic = 0;
        uint32_t graphicCount = 0;
        uint32_t firstGroup = 0;
        uint32_t groupCount = 0;
        uint32_t firstSelectable = 0;
        uint32_t selectableCount = 0;
        // The rectangle in the element's own space and the state its groups leave below it.
        Rect rect;
        CanvasGroup::State state;
        // What the triangles were drawn from.
        Rect drawnRect;
        float drawnAlpha = -1.0f;
        uint64_t drawnStamp = 0;
        // Its vertices in the canvas's draw list.
        uint32_t firstVertex = 0;
        uint32_t vertexCount = 0;
    };

    enum class DrawChange { None, Patched, Rebuilt };

    CanvasCache();

    // Brings the element list, the rectangles and the group states up to date; writes nothing.
    void Sync(Canvas& canvas);
    // Sync, then writes every element's place into its transform and refreshes the tints.
    void Layout(Canvas& canvas);
    // Sync, then draws again what changed: nothing, some vertices in place (PatchedVertices), or
    // the whole list.
    DrawChange Redraw(Canvas& canvas);
    const UiDrawList& DrawList() const { return _drawList; }
    // The span of the draw list's vertices the last Redraw replaced in place.
    uint32_t PatchedFirst() const { return _patchedFirst; }
    uint32_t PatchedCount() const { return _patchedEnd - _patchedFirst; }

    // The topmost element under a screen point that takes pointers (in the state of the last Sync).
    GameObject* RaycastTop(Vector2 screenPoint) const;
    // Every element under the point that takes pointers, in drawing order (bottom first).
    void RaycastAll(Vector2 screenPoint, std::vector<GameObject*>& hits) const;

    const std::vector<Element>& Elements() const { return _elements; }
    // How many times the element list was built; for tests and benchmarks.
    uint64_t Rebuilds() const { return _rebuilds; }

private:
    struct GraphicSlot {
        Graphic* graphic = nullptr;
        bool behind = false;
        bool drawnEnabled = false;
    };

    bool Stale(const Canvas& canvas) const;
    void Rebuild(Canvas& canvas);
    void Collect(GameObject& object, int parent);
    CanvasGroup::State ApplyGroups(const Element& element, CanvasGroup::State above) const;
    bool ShowsSameAsDrawn(const Element& element) const;
    // Draws one element's graphics into `list` and remembers what they were drawn from.
    void DrawElement(Element& element, UiDrawList& list);
    void DrawAll();
    bool HitsGraphic(const Element& element, Vector2 screenPoint) const;

    std::vector<Element> _elements;
    std::vector<GraphicSlot> _graphics;
    std::vector<CanvasGroup*> _groups;
    std::vector<Selectable*> _selectables;
    uint64_t _hierarchyStamp = 0;
    uint64_t _rebuilds = 0;
    bool _built = false;
    bool _drawn = false;
    UiDrawList _drawList;
    UiDrawList _part; // one element's triangles on their way into the list
    uint32_t _patchedFirst = 0;
    uint32_t _patchedEnd = 0;
};

} // namespace engine::ui
