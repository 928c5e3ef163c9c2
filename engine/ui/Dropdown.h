#pragma once

#include "engine/core/Color.h"
#include "engine/data/ResponseList.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

#include <string>
#include <vector>

namespace engine {
template <typename T>
class TypeBuilder;
}

namespace engine::ui {

class Label;

// A choice among text options. Its caption shows the selected option; a click opens a list of the
// options over the canvas (below the box, or above it when there is no room), scrolled to the
// selection; picking one selects it, and a tap beside the list closes it. Every change of the
// selected index runs the change list, except SetValueWithoutNotify.
class Dropdown final : public Selectable, public IPointerClickHandler {
public:
    Ref<Label> captionText;
    int maxVisibleItems = 6;
    float itemFontSize = 40.0f;
    Color listColor{0.1f, 0.11f, 0.13f, 0.97f};
    Color itemColor{0.17f, 0.18f, 0.21f, 1.0f};
    Color selectedItemColor{0.22f, 0.46f, 0.85f, 1.0f};
    Color itemTextColor = Color::White();
    ResponseList<int> onValueChanged;
    UiEvent<int> ValueChanged;

    // Authored fields and operations (see TypeBuilder.h).
    static void Declare(TypeBuilder<Dropdown>& type);
    const std::vector<std::string>& Options() const { return _options; }
    // Empties the list and selects index 0, without running the change list.
    void ClearOptions();
    void AddOption(std::string option);
    void AddOptions(const std::vector<std::string>& options);

    // The selected position, counted from 0.
    int Value() const { return _value; }
    // Kept within the options; runs the change list when it changes.
    void SetValue(int index);
    void SetValueWithoutNotify(int index);
    void RefreshShownValue();

    bool IsExpanded() const { return static_cast<bool>(_list); }
    void Show();
    void Hide();

    void OnPointerClick(const PointerEventData& eventData) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    int Clamp(int index) const;

    std::vector<std::string> _options;
    int _value = 0;
    Ref<GameObject> _list;
};

} // namespace engine::ui
