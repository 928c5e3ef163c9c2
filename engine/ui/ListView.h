#pragma once

#include "engine/core/Component.h"
#include "engine/ui/PointerHandlers.h"

#include <functional>
#include <vector>

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace engine::ui {

// A window onto a long list, scrolled a whole row at a time: it keeps only as many row objects
// as fit its rectangle and fills them with the items in view, so a list of hundreds costs a few
// rows. Dragging or the mouse wheel scrolls it; nothing is drawn outside its rectangle.
class ListView final : public Component, public IDragHandler, public IScrollHandler {
public:
    // `row` counts the rows made so far: 0 for the top row.
    using MakeRow = std::function<GameObject*(Transform& parent, int row)>;
    using FillRow = std::function<void(GameObject& row, int item)>;

    float rowHeight = 60.0f; // reference pixels

    // How a row is made (once per visible row) and how it shows an item.
    void SetRows(MakeRow make, FillRow fill);
    int ItemCount() const { return _itemCount; }
    void SetItemCount(int count);
    int FirstVisible() const { return _first; }
    int VisibleRows() const;
    void ScrollTo(int firstItem);
    void ScrollToEnd();
    bool AtEnd() const;
    // Fills the rows again (the items changed).
    void Refresh();

    void OnBeginDrag(const PointerEventData& eventData) override;
    void OnDrag(const PointerEventData& eventData) override;
    void OnScroll(float delta) override;
    void Update() override;

private:
    int MaxFirst() const;

    MakeRow _make;
    FillRow _fill;
    std::vector<Ref<GameObject>> _rows;
    int _itemCount = 0;
    int _first = 0;
    int _shownRows = -1;
    float _dragCarry = 0.0f;
};

} // namespace engine::ui
