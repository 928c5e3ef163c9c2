/*
 * Shows a slice of a long list through a small pool of row objects, where row i holds item _first
 * + i. Changing the item count, scrolling or resizing first clamps _first to between 0 and
 * MaxFirst, then Refresh makes missing rows, places them and fills those in view. The pool grows
 * but does not shrink; spare rows are deactivated.
 */
#include "engine/ui/ListView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

namespace {
constexpr int RowsPerWheelStep = 3;
}

void ListView::SetRows(MakeRow make, FillRow fill) {
    _make = std::move(make);
    _fill = std::move(fill);
    // The old rows came from the previous make function, so they go and Refresh builds new ones
    // from row 0.
    for (const Ref<GameObject>& row : _rows) {
        if (GameObject* object = row.Get()) {
            Object::Destroy(object);
        }
    }
    _rows.clear();
    Refresh();
}

void ListView::SetItemCount(int count) {
    _itemCount = std::max(count, 0);
    _first = std::clamp(_first, 0, MaxFirst());
    Refresh();
}

int ListView::VisibleRows() const {
    const RectTransform* rect = GetGameObject().GetComponent<RectTransform>();
    if (rect == nullptr || !(rowHeight > 0.0f)) {
        return 0;
    }
    // Only whole rows count: a height of 200 with rows of 60 gives 3. The small addition keeps a
    // quotient such as 2.9999 from losing a row to rounding.
    return std::max(0, static_cast<int>(std::floor(rect->LocalRect().Height() / rowHeight + 1e-3f)));
}

int ListView::MaxFirst() const {
    // With 10 items and 4 rows the last start is 6; with fewer items than rows it is 0, which
    // keeps the clamps' bounds in order.
    return std::max(0, _itemCount - VisibleRows());
}

void ListView::ScrollTo(int firstItem) {
    const int clamped = std::clamp(firstItem, 0, MaxFirst());
    if (clamped != _first) {
        _first = clamped;
        Refresh();
    }
}

void ListView::ScrollToEnd() {
    ScrollTo(MaxFirst());
}

bool ListView::AtEnd() const {
    return _first >= MaxFirst();
}

void ListView::Refresh() {
    const int visible = VisibleRows();
    // Recorded before the early return, so Update does not call again each frame while no row
    // functions are set.
    _shownRows = visible;
    if (!_make || !_fill) {
        return;
    }
    Transform& parent = GetTransform();
    while (static_cast<int>(_rows.size()) < visible) {
        GameObject* row = _make(parent, static_cast<int>(_rows.size()));
        if (row == nullptr) {
            break;
        }
        _rows.emplace_back(row);
    }
    for (size_t i = 0; i < _rows.size(); ++i) {
        GameObject* row = _rows[i].Get();
        if (row == nullptr) {
            continue;
        }
        const int item = _first + static_cast<int>(i);
        const bool shown = static_cast<int>(i) < visible && item < _itemCount;
        // Placed before filling, so the fill function can read the row's width.
        if (RectTransform* rect = row->GetComponent<RectTransform>()) {
            rect->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
            rect->pivot = {0.5f, 1.0f};
            rect->anchoredPosition = {0.0f, -rowHeight * static_cast<float>(i)};
            rect->sizeDelta = {0.0f, rowHeight};
        }
        // Filled before activation, so a row does not appear with its former item.
        if (shown) {
            _fill(*row, item);
        }
        if (row->ActiveSelf() != shown) {
            row->SetActive(shown);
        }
    }
}

void ListView::OnBeginDrag(const PointerEventData& eventData) {
    static_cast<void>(eventData);
    _dragCarry = 0.0f;
}

void ListView::OnDrag(const PointerEventData& eventData) {
    // Screen pixels to the list's own units, so a row's height of dragging moves one row.
    const RectTransform* rect = GetGameObject().GetComponent<RectTransform>();
    const float scale = rect != nullptr ? GetTransform().LossyScale().y : 1.0f;
    _dragCarry += scale != 0.0f ? eventData.delta.y / scale : 0.0f;
    // Truncation leaves the remainder for the next event: with rows of 60, a carry of 75 moves one
    // row and keeps 15, and -75 moves one back and keeps -15.
    const int rows = static_cast<int>(_dragCarry / rowHeight);
    if (rows != 0) {
        _dragCarry -= static_cast<float>(rows) * rowHeight;
        // Dragging up shows the items further down.
        ScrollTo(_first + rows);
    }
}

void ListView::OnScroll(float delta) {
    ScrollTo(_first - static_cast<int>(std::round(delta)) * RowsPerWheelStep);
}

void ListView::Update() {
    // Catches a changed rectangle or rowHeight; the initial -1 matches no count, so the first fill
    // happens here at the latest.
    if (VisibleRows() != _shownRows) {
        _first = std::clamp(_first, 0, MaxFirst());
        Refresh();
    }
}

} // namespace engine::ui
