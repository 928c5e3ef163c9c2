#pragma once

#include "engine/data/ResponseList.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {
template <typename T>
class TypeBuilder;
}

namespace engine::ui {

class Graphic;

// An on/off switch: a click flips it, and every change of the value runs the change list with
// the new value. Its mark graphic is shown while it is on.
class Toggle final : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    Ref<Graphic> graphic;
    ResponseList<bool> onValueChanged;
    UiEvent<bool> ValueChanged;

    // Authored fields and operations (see TypeBuilder.h).
    static void Declare(TypeBuilder<Toggle>& type);
    bool IsOn() const { return _isOn; }
    // Runs the change list when the value changes.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    void OnPointerClick(const PointerEventData& eventData) override;
    void OnSubmit() override;
    void OnEnable() override;

private:
    void RefreshGraphic();

    bool _isOn = true;
};

} // namespace engine::ui
