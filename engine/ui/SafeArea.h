#pragma once

#include "engine/core/Component.h"

namespace engine {
template <typename T>
class TypeBuilder;
}

namespace engine::ui {

// Keeps its element inside the screen's safe area: it fills its parent (the canvas), inset by
// the device's safe-area insets (Screen::Insets) in the canvas's reference pixels. Buttons and
// counters placed below it stay clear of notches and rounded corners.
class SafeArea final : public Component {
public:
    static void Declare(TypeBuilder<SafeArea>& type);
    void Awake() override;
    void Update() override;

    // Lays the element out for the current insets at once.
    void Apply();
};

} // namespace engine::ui
