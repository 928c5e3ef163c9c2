/*
 * Turns frame time into a texture offset: Start puts the belt at 0, then each Update advances,
 * draws and possibly restarts it.
 */
#include "game/squad/TileRider.h"

#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "game/visuals/PrimitiveView.h"

namespace Game::Scripts::Gorvane {

void TileRider::Declare(engine::TypeBuilder<TileRider>& type) {
    type.Field("conveyorRenderer", &TileRider::conveyorRenderer)
        .Field("maxValue", &TileRider::maxValue)
        .Field("conveyorIncreaseOffsetRatio", &TileRider::conveyorIncreaseOffsetRatio);
}

void TileRider::SetOffset(float v) const {
    const Visuals::PrimitiveView* view = conveyorRenderer.Get();
    engine::Renderer* renderer = view != nullptr ? view->GetRenderer() : nullptr;
    // Without a renderer nothing is drawn, though Update keeps counting.
    if (renderer != nullptr) {
        // The renderer's own instance, so belts do not share their offset.
        renderer->GetMaterial().SetTextureOffset(BaseMapKey, {0.0f, v});
    }
}

void TileRider::Start() {
    SetOffset(0.0f);
}

void TileRider::Update() {
    _conveyorOffset += conveyorIncreaseOffsetRatio * engine::Time::DeltaTime();
    SetOffset(_conveyorOffset);
    // Checked after drawing: with maxValue -1, an offset of -1.02 is still shown, then counting
    // resumes from 0.
    if (_conveyorOffset < maxValue) {
        _conveyorOffset = 0.0f;
    }
}

} // namespace Game::Scripts::Gorvane
