#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerHandlers.h"

namespace engine::ui {

class Graphic;

// A UI element the player works: it can be selected, it ignores input while not interactable
// (its own flag or an opacity group's), and it tints its target graphic while pressed or disabled.
class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    bool interactable = true;
    // The graphic that shows the state; the element's own graphic when not set.
    Ref<Graphic> targetGraphic;
    Color normalColor = Color::White();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    // Interactable, active, and not locked by an opacity group.
    bool IsInteractable() const;
    bool IsPressed() const { return _pressed; }
    // The tint for the current state, applied to the target graphic.
    void RefreshTint(bool groupsInteractable);

    void OnPointerDown(const PointerEventData& eventData) override;
    void OnPointerUp(const PointerEventData& eventData) override;

    void Awake() override;
    void OnDisable() override;

private:
    bool _pressed = false;
};

} // namespace engine::ui
