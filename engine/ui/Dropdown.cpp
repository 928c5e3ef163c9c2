/*
 * Keeps a list of texts with a selected index, and builds a temporary list of buttons to pick
 * from. Show creates a clear layer over the root canvas with a panel and a ListView inside;
 * `_list` refers to that layer and also tells whether the dropdown is open. A pick goes from the
 * row's click to SetValue and then Hide. The popup's callbacks hold Refs and check them, because
 * the popup is not a child of the dropdown and either may go first.
 */
#include "engine/ui/Dropdown.h"

#include "engine/ui/UiFieldDeclarations.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ListView.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"

#include <algorithm>

namespace engine::ui {

namespace {

// Keeps climbing after a match, so the outermost canvas wins over nested ones. Null when there is
// none.
Canvas* RootCanvas(const GameObject& object) {
    Canvas* root = nullptr;
    for (const Transform* at = &object.GetTransform(); at != nullptr; at = at->Parent()) {
        if (Canvas* canvas = at->GetGameObject().GetComponent<Canvas>()) {
            root = canvas;
        }
    }
    return root;
}

} // namespace

void Dropdown::ClearOptions() {
    _options.clear();
    _value = 0;
    RefreshShownValue();
}

void Dropdown::AddOption(std::string option) {
    _options.push_back(std::move(option));
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& options) {
    _options.insert(_options.end(), options.begin(), options.end());
    RefreshShownValue();
}

// The empty case is split off because std::clamp needs an upper bound no lower than the lower one,
// and here it would be -1. With 3 options, 7 becomes 2 and -4 becomes 0.
int Dropdown::Clamp(int index) const {
    return _options.empty() ? 0 : std::clamp(index, 0, static_cast<int>(_options.size()) - 1);
}

// The clamped index is compared, so with 3 options and the last one selected, SetValue(9) changes
// nothing and notifies no one.
void Dropdown::SetValue(int index) {
    const int clamped = Clamp(index);
    if (clamped == _value) {
        return;
    }
    SetValueWithoutNotify(clamped);
    // The index and caption are already updated when listeners run. `_value` is read again for the
    // second call, so it carries any change made by the first.
    onValueChanged.Invoke(_value);
    ValueChanged.Invoke(_value);
}

void Dropdown::SetValueWithoutNotify(int index) {
    _value = Clamp(index);
    RefreshShownValue();
}

// Clamps again because the options and the index are also authored fields, which can be set
// without passing through SetValue.
void Dropdown::RefreshShownValue() {
    _value = Clamp(_value);
    if (Label* caption = captionText.Get()) {
        caption->SetText(_options.empty() ? std::string() : _options[static_cast<size_t>(_value)]);
    }
}

// Does nothing when already open, when not interactable, or when there is no canvas or rectangle
// to place the list by.
void Dropdown::Show() {
    if (IsExpanded() || !IsInteractable()) {
        return;
    }
    Canvas* canvas = RootCanvas(GetGameObject());
    const RectTransform* own = GetGameObject().GetComponent<RectTransform>();
    if (canvas == nullptr || own == nullptr) {
        return;
    }
    Transform& canvasTransform = canvas->GetTransform();

    // The box's corners in the canvas's own space, where the list is placed.
    const auto corners = own->WorldCorners();
    const Vector3 lower = canvasTransform.InverseTransformPoint(corners[0]);
    const Vector3 upper = canvasTransform.InverseTransformPoint(corners[2]);
    // Each row is as tall as the box itself, with a minimum of 1 so a flat box still gives usable
    // rows. At least one row is shown even without options. Ten options, a limit of 6 and a box 80
    // high give 6 rows and a height of 480.
    const float rowHeight = std::max(upper.y - lower.y, 1.0f);
    const int rows = std::max(1, std::min(maxVisibleItems, static_cast<int>(_options.size())));
    const float height = rowHeight * static_cast<float>(rows);

    // A clear layer over everything: a tap on it, beside the list, closes the list.
    Image* blocker = UiFactory::CreateImage("Dropdown List", canvasTransform, Color::Clear());
    GameObject& listRoot = blocker->GetGameObject();
    listRoot.GetComponent<RectTransform>()->Stretch();
    const Ref<Dropdown> self(this);
    listRoot.AddComponent<Button>()->Clicked.Add([self] {
        if (Dropdown* dropdown = self.Get()) {
            dropdown->Hide();
        }
    });
    // From here on IsExpanded is true, and Hide removes the layer together with all that is built
    // under it below.
    _list = listRoot;

    Image* panel = UiFactory::CreateImage("Panel", listRoot.GetTransform(), listColor);
    RectTransform& panelRect = *panel->GetGameObject().GetComponent<RectTransform>();
    // The canvas's space has its origin in the centre, so its lower edge is at minus half the
    // height. On a canvas 1920 high that is -960: a box whose lower edge is at -700 with a list of
    // 480 would reach -1180, so the list opens above.
    const bool fitsBelow = lower.y - height >= -canvas->Size().y * 0.5f;
    panelRect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    // The pivot is the corner that touches the box: the list's top left hangs from the box's lower
    // edge, or its bottom left stands on the upper edge.
    panelRect.pivot = fitsBelow ? Vector2{0.0f, 1.0f} : Vector2{0.0f, 0.0f};
    panelRect.anchoredPosition = {lower.x, fitsBelow ? lower.y : upper.y};
    panelRect.sizeDelta = {upper.x - lower.x, height};

    ListView* list = panel->GetGameObject().AddComponent<ListView>();
    list->rowHeight = rowHeight;
    list->SetRows(
        [self, list, rowHeight](Transform& parent, int row) -> GameObject* {
            Dropdown* dropdown = self.Get();
            if (dropdown == nullptr) {
                return nullptr;
            }
            Button* item =
                UiFactory::CreateButton("Item", parent, {}, dropdown->itemColor, dropdown->itemFontSize);
            if (RectTransform* rect = item->GetGameObject().GetComponent<RectTransform>()) {
                rect->sizeDelta = {0.0f, rowHeight};
            }
            const Ref<ListView> view(list);
            item->Clicked.Add([self, view, row] {
                Dropdown* owner = self.Get();
                const ListView* shown = view.Get();
                if (owner != nullptr && shown != nullptr) {
                    // `row` is a place in the visible window, not an option, so the scroll
                    // position is added at the time of the click: with FirstVisible at 4, row 2
                    // picks option 6.
                    owner->SetValue(shown->FirstVisible() + row);
                    owner->Hide();
                }
            });
            return &item->GetGameObject();
        },
        [self](GameObject& row, int item) {
            const Dropdown* dropdown = self.Get();
            if (dropdown == nullptr) {
                return;
            }
            // Rows are reused for different items, so both colours are assigned every time;
            // otherwise a row could keep the highlight of an item it showed before.
            if (Image* background = row.GetComponent<Image>()) {
                background->color =
                    item == dropdown->_value ? dropdown->selectedItemColor : dropdown->itemColor;
            }
            if (Transform* caption = row.GetTransform().Find("Text")) {
                if (Label* label = caption->GetGameObject().GetComponent<Label>()) {
                    label->SetText(dropdown->_options[static_cast<size_t>(item)]);
                    label->SetAlignment(TextAnchor::MiddleLeft);
                    label->color = dropdown->itemTextColor;
                }
            }
        });
    list->SetItemCount(static_cast<int>(_options.size()));
    // Puts the selection near the middle of the window: option 7 with 6 rows visible asks for
    // option 4 at the top.
    list->ScrollTo(_value - rows / 2);
}

// The reference is reset at once, so IsExpanded is false straight after this call. Calling it
// while closed destroys nothing.
void Dropdown::Hide() {
    if (GameObject* list = _list.Get()) {
        Object::Destroy(list);
    }
    _list.Reset();
}

void Dropdown::OnPointerClick(const PointerEventData& eventData) {
    static_cast<void>(eventData);
    if (IsExpanded()) {
        Hide();
    } else {
        Show();
    }
}

void Dropdown::OnEnable() {
    RefreshShownValue();
}

// The open list hangs under the canvas, not under this object, so disabling the dropdown would
// leave it on screen without this Hide.
void Dropdown::OnDisable() {
    Selectable::OnDisable();
    Hide();
}

void Dropdown::OnDestroy() {
    Hide();
}

void Dropdown::Declare(TypeBuilder<Dropdown>& type) {
    DeclareSelectableFields(type);
    type.Field("captionText", &Dropdown::captionText)
        .Field("options", &Dropdown::_options)
        .Field("value", &Dropdown::_value)
        .Field("maxVisibleItems", &Dropdown::maxVisibleItems)
        .Field("itemFontSize", &Dropdown::itemFontSize)
        .Field("listColor", &Dropdown::listColor)
        .Field("itemColor", &Dropdown::itemColor)
        .Field("selectedItemColor", &Dropdown::selectedItemColor)
        .Field("itemTextColor", &Dropdown::itemTextColor)
        .Field("onValueChanged", &Dropdown::onValueChanged)
        .Operation("SetValue", &Dropdown::SetValue);
}

} // namespace engine::ui
