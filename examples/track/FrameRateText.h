#pragma once

#include "engine/core/Component.h"

namespace examples {

// Shows the frames per second on this object's screen text, refreshed twice a second.
class FrameRateText final : public engine::Component {
public:
    void Update() override;

private:
    double _since = 0.0;
    int _frames = 0;
};

} // namespace examples
