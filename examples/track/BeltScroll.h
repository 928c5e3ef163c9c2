#pragma once

#include "engine/core/Component.h"

namespace examples {

// Scrolls the belt texture on this object's renderer so the conveyor seems to run.
class BeltScroll final : public engine::Component {
public:
    void Update() override;

private:
    float _offset = 0.0f;
};

} // namespace examples
