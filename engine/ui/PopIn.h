#pragma once

#include "engine/core/Component.h"

namespace engine {
template <typename T>
class TypeBuilder;
}

namespace engine::ui {

// Makes its element arrive: each time it is shown it grows from `fromScale` to its own size with
// a slight overshoot, after `delay` seconds, on real time (menus appear over a paused game too).
class PopIn final : public Component {
public:
    float fromScale = 0.6f;
    float duration = 0.35f;
    float delay = 0.0f;

    static void Declare(TypeBuilder<PopIn>& type);
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine::ui
