/*
 * Flattens a canvas's branch into arrays, then serves layout, drawing and pointer hits from them
 * without walking the hierarchy again. Layout and Redraw both start with Sync, which rebuilds the
 * arrays if the branch changed shape and then recomputes rectangles and group states from the root
 * down. Redraw compares each element with what it was last drawn from and swaps its vertices in
 * place, falling back to a full draw when they don't fit. The raycasts read the arrays as they
 * stand, so they need a Sync after objects are added, moved or removed.
 */
#include "engine/ui/CanvasCache.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

#include <algorithm>

namespace engine::ui {

namespace {
constexpr size_t ReservedElements = 256;

// Finds a T by comparing type keys, which spares a dynamic_cast for each component. A key that is
// set but differs counts as a miss, which is right only for a type nothing derives from. A
// component without a key still gets the run-time cast.
template <typename T>
T* AsFinal(Component& component) {
    const void* key = component.TypeKey();
    if (key == detail::ComponentTypeKey<T>()) {
        return static_cast<T*>(&component);
    }
    return key == nullptr ? dynamic_cast<T*>(&component) : nullptr;
}
} // namespace

CanvasCache::CanvasCache() {
    _elements.reserve(ReservedElements);
    _graphics.reserve(ReservedElements);
    _groups.reserve(16);
    _selectables.reserve(64);
}

// A moved stamp returns before the loop, so the stored object pointers are read only while the
// branch still has the shape they were collected from.
bool CanvasCache::Stale(const Canvas& canvas) const {
    if (!_built || canvas.GetTransform().HierarchyStamp() != _hierarchyStamp) {
        return true;
    }
    // Objects of a branch being destroyed are marked before they leave their parent.
    for (const Element& element : _elements) {
        if (element.object->IsBeingDestroyed()) {
            return true;
        }
    }
    return false;
}

// Adds the object and then its children, depth first, so a parent's index is smaller than its
// children's. A canvas holding A (with child B) and C becomes 0 canvas, 1 A, 2 B, 3 C, with
// parents -1, 0, 1, 0. Sync depends on this order, and so do drawing and hit testing.
void CanvasCache::Collect(GameObject& object, int parent) {
    if (!object.ActiveInHierarchy() || object.IsBeingDestroyed()) {
        return;
    }
    RectTransform* rectTransform = object.GetComponent<RectTransform>();
    if (rectTransform == nullptr) {
        return; // only UI elements take part; a plain object ends its branch
    }
    Element element;
    element.object = &object;
    element.rectTransform = rectTransform;
    element.transform = &object.GetTransform();
    element.parent = parent;
    // The object's components sit side by side in the shared arrays. The start is taken before the
    // loop and the count is the growth after it: with 5 graphics already stored and 2 added here,
    // firstGraphic is 5 and graphicCount 2.
    element.firstGraphic = static_cast<uint32_t>(_graphics.size());
    element.firstGroup = static_cast<uint32_t>(_groups.size());
    element.firstSelectable = static_cast<uint32_t>(_selectables.size());
    for (size_t i = 0; i < object.ComponentCount(); ++i) {
        Component& component = object.ComponentAt(i);
        // Graphic and Selectable are base classes, so a key comparison would miss the types
        // derived from them. The tests are not chained with else: a component that is both is
        // entered in both lists.
        if (auto* graphic = dynamic_cast<Graphic*>(&component)) {
            _graphics.push_back({graphic, graphic->DrawsBehind(), false});
        }
        if (auto* group = AsFinal<CanvasGroup>(component)) {
            _groups.push_back(group);
        }
        if (auto* selectable = dynamic_cast<Selectable*>(&component)) {
            _selectables.push_back(selectable);
        }
    }
    element.graphicCount = static_cast<uint32_t>(_graphics.size()) - element.firstGraphic;
    element.groupCount = static_cast<uint32_t>(_groups.size()) - element.firstGroup;
    element.selectableCount = static_cast<uint32_t>(_selectables.size()) - element.firstSelectable;
    _elements.push_back(element);
    // The recursion passes an index, not a reference, because adding children can reallocate
    // _elements.
    const int index = static_cast<int>(_elements.size()) - 1;
    const Transform& transform = object.GetTransform();
    for (int i = 0; i < transform.ChildCount(); ++i) {
        Collect(transform.GetChild(i)->GetGameObject(), index);
    }
}

// An inactive canvas leaves the list empty but still counts as built, so it is not collected again
// until its stamp moves. Clearing _drawn forces a whole draw, since the new elements have no
// vertex spans or drawn state yet.
void CanvasCache::Rebuild(Canvas& canvas) {
    _elements.clear();
    _graphics.clear();
    _groups.clear();
    _selectables.clear();
    Collect(canvas.GetGameObject(), -1);
    _hierarchyStamp = canvas.GetTransform().HierarchyStamp();
    _built = true;
    _drawn = false;
    ++_rebuilds;
}

CanvasGroup::State CanvasCache::ApplyGroups(const Element& element, CanvasGroup::State above) const {
    CanvasGroup::State state = above;
    for (uint32_t i = 0; i < element.groupCount; ++i) {
        const CanvasGroup* group = _groups[element.firstGroup + i];
        if (group->Enabled()) {
            state = group->ApplyTo(state);
        }
    }
    return state;
}

void CanvasCache::Sync(Canvas& canvas) {
    if (Stale(canvas)) {
        Rebuild(canvas);
    }
    if (_elements.empty()) {
        return;
    }
    // Recomputing a rectangle costs what comparing its inputs would; what is kept is the walk,
    // the component lookups and the drawing.
    const Transform* above = canvas.GetTransform().Parent();
    // Groups on objects above the canvas are not in the element list, so their combined state is
    // looked up through the parents once and handed to the root.
    const CanvasGroup::State aboveState =
        above != nullptr ? CanvasGroup::Resolve(above->GetGameObject()) : CanvasGroup::State{};
    const Vector2 size = canvas.Size();
    Element& root = _elements.front();
    // The root's rectangle is centred on its origin: a size of 1080 x 1920 gives corners (-540,
    // -960) and (540, 960).
    root.rect = {size * -0.5f, size * 0.5f};
    root.state = ApplyGroups(root, aboveState);
    // One forward pass is enough, because each parent comes earlier and already holds this pass's
    // rectangle and state.
    for (size_t i = 1; i < _elements.size(); ++i) {
        Element& element = _elements[i];
        const Element& parent = _elements[static_cast<size_t>(element.parent)];
        element.rect = element.rectTransform->RectIn(parent.rect);
        element.state = ApplyGroups(element, parent.state);
    }
}

void CanvasCache::Layout(Canvas& canvas) {
    Sync(canvas);
    for (size_t i = 0; i < _elements.size(); ++i) {
        const Element& element = _elements[i];
        // The root has no parent rectangle to be placed in, so its transform is left alone here.
        if (i > 0) {
            element.rectTransform->ApplyPosition(_elements[static_cast<size_t>(element.parent)].rect);
        }
        for (uint32_t s = 0; s < element.selectableCount; ++s) {
            Selectable* selectable = _selectables[element.firstSelectable + s];
            if (selectable->Enabled()) {
                selectable->RefreshTint(element.state.interactable);
            }
        }
    }
}

// The comparisons are exact, so any difference counts as a change. A fresh element can't match:
// its drawnAlpha starts at -1, while group opacity stays within 0 and 1.
bool CanvasCache::ShowsSameAsDrawn(const Element& element) const {
    if (element.rect != element.drawnRect || element.state.alpha != element.drawnAlpha ||
        element.transform->ChangeStamp() != element.drawnStamp) {
        return false;
    }
    for (uint32_t g = 0; g < element.graphicCount; ++g) {
        const GraphicSlot& slot = _graphics[element.firstGraphic + g];
        if (slot.graphic->Enabled() != slot.drawnEnabled || slot.graphic->ChangedSinceDrawn()) {
            return false;
        }
    }
    return true;
}

void CanvasCache::DrawElement(Element& element, UiDrawList& list) {
    // Reading the placement brings it up to date, so a later move of any transform above raises
    // this one's stamp again.
    static_cast<void>(element.transform->LocalToWorldMatrix());
    element.drawnStamp = element.transform->ChangeStamp();
    element.drawnRect = element.rect;
    element.drawnAlpha = element.state.alpha;
    const bool visible = element.state.alpha > 0.0f;
    // Two passes put the graphics marked as behind under the others of the same element; within a
    // pass they keep component order.
    for (const bool behind : {true, false}) {
        for (uint32_t g = 0; g < element.graphicCount; ++g) {
            GraphicSlot& slot = _graphics[element.firstGraphic + g];
            if (slot.behind != behind) {
                continue;
            }
            // The flag and MarkDrawn are recorded even when nothing is drawn. Otherwise a hidden
            // or disabled graphic would look changed in every later frame.
            slot.drawnEnabled = slot.graphic->Enabled();
            if (visible && slot.drawnEnabled && !slot.graphic->Transparent(element.state.alpha)) {
                slot.graphic->Draw(list, element.rect, element.state.alpha);
            }
            slot.graphic->MarkDrawn();
        }
    }
}

void CanvasCache::DrawAll() {
    _drawList.Clear();
    for (Element& element : _elements) {
        // Each element on its own first, so its vertices are known for a redraw in place; the
        // list joins the batches as if they had been added to it directly.
        _part.Clear();
        DrawElement(element, _part);
        // Read before Append, so it is where this element's vertices will begin: with 120 vertices
        // in the list and 8 in the part, the span is 120 to 128.
        element.firstVertex = static_cast<uint32_t>(_drawList.Vertices().size());
        element.vertexCount = static_cast<uint32_t>(_part.Vertices().size());
        _drawList.Append(_part);
    }
    _drawn = true;
}

CanvasCache::DrawChange CanvasCache::Redraw(Canvas& canvas) {
    Sync(canvas);
    // Starts with an empty span, so PatchedCount is 0 when nothing changed. The span describes the
    // changes only when the result is Patched.
    _patchedFirst = 0;
    _patchedEnd = 0;
    if (!_drawn) {
        DrawAll();
        return DrawChange::Rebuilt;
    }
    bool patched = false;
    for (Element& element : _elements) {
        if (ShowsSameAsDrawn(element)) {
            continue;
        }
        _part.Clear();
        DrawElement(element, _part);
        if (!_drawList.Replace(element.firstVertex, element.vertexCount, _part)) {
            DrawAll(); // a count, kind or texture changed: the batches move
            return DrawChange::Rebuilt;
        }
        // An element that drew nothing before and draws nothing now has no vertices to send, so it
        // neither widens the span nor counts as patched.
        if (element.vertexCount == 0) {
            continue;
        }
        const uint32_t end = element.firstVertex + element.vertexCount;
        // A single span covers all patches, along with the unchanged vertices between them:
        // patches at 40 to 48 and 200 to 204 give 40 to 204, a count of 164.
        _patchedFirst = patched ? std::min(_patchedFirst, element.firstVertex) : element.firstVertex;
        _patchedEnd = patched ? std::max(_patchedEnd, end) : end;
        patched = true;
    }
    return patched ? DrawChange::Patched : DrawChange::None;
}

bool CanvasCache::HitsGraphic(const Element& element, Vector2 screenPoint) const {
    for (uint32_t g = 0; g < element.graphicCount; ++g) {
        const Graphic* graphic = _graphics[element.firstGraphic + g].graphic;
        if (graphic->Enabled() && graphic->raycastTarget && graphic->HitTest(screenPoint, element.rect)) {
            return true;
        }
    }
    return false;
}

// Walks the drawing order backwards, so the element drawn last wins. One whose groups let pointers
// through is passed over and the search continues beneath it. Opacity is not looked at here.
GameObject* CanvasCache::RaycastTop(Vector2 screenPoint) const {
    for (auto it = _elements.rbegin(); it != _elements.rend(); ++it) {
        if (it->state.blocksRaycasts && HitsGraphic(*it, screenPoint)) {
            return it->object;
        }
    }
    return nullptr;
}

// Appends to `hits` without clearing it, so results of several canvases can be gathered in one
// vector.
void CanvasCache::RaycastAll(Vector2 screenPoint, std::vector<GameObject*>& hits) const {
    for (const Element& element : _elements) {
        if (element.state.blocksRaycasts && HitsGraphic(element, screenPoint)) {
            hits.push_back(element.object);
        }
    }
}

} // namespace engine::ui
