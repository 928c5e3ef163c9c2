#pragma once

#include "engine/core/Component.h"
#include "engine/data/TypeBuilder.h"

#include <string>

namespace Game::Visuals {
class PrimitiveView;
}

namespace Game::Scripts::Gorvane {

// Scrolls the texture of a conveyor belt so that the belt seems to move. The offset grows by the
// rate every frame and restarts from 0 once it is below maxValue: a negative rate with a negative
// maxValue scrolls toward negative v and wraps.
class TileRider final : public engine::Component {
public:
    static inline const std::string BaseMapKey = "_BaseMap";

    engine::Ref<Visuals::PrimitiveView> conveyorRenderer;
    float maxValue = -1.0f;
    float conveyorIncreaseOffsetRatio = -1.0f;

    void Start() override;
    void Update() override;

    float ConveyorOffset() const { return _conveyorOffset; }

    static void Declare(engine::TypeBuilder<TileRider>& type);

private:
    void SetOffset(float v) const;

    float _conveyorOffset = 0.0f;
};

} // namespace Game::Scripts::Gorvane
