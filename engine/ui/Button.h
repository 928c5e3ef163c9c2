#pragma once

#include "engine/data/ResponseList.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {
template <typename T>
class TypeBuilder;
}

namespace engine::ui {

// A tap target: a click (press and release on it, without a drag) runs its authored response
// list, then its code listeners. While pressed it tints its graphic.
class Button final : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    ResponseList<> onClick;
    UiEvent<> Clicked;

    // Authored fields and operations (see TypeBuilder.h).
    static void Declare(TypeBuilder<Button>& type);
    // Clicks the button as a tap does, when it is active and interactable.
    void Press();

    void OnPointerClick(const PointerEventData& eventData) override;
    void OnSubmit() override { Press(); }
};

} // namespace engine::ui
