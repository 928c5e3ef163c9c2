/*
 * Steps a belt through two simulated seconds and checks that its texture offset runs below the
 * limit and starts again from zero. The offset is read both from the material, which shows what is
 * drawn, and from the rider, which holds the value for the next step.
 */
#include "game/squad/TileRider.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Material.h"
#include "game/visuals/PrimitiveView.h"

#include <gtest/gtest.h>

namespace squadtest {

using Game::Scripts::Gorvane::TileRider;

TEST(TileRiderTest, BeltScrollsTowardNegativeVAndWrapsOnceBelowTheLimit) {
    engine::Runtime::Reset();
    engine::GameObject* belt = engine::GameObject::Create("Belt", nullptr, false);
    auto* view = belt->AddComponent<Game::Visuals::PrimitiveView>();
    view->stripes = 4;
    auto* rider = belt->AddComponent<TileRider>();
    rider->conveyorRenderer = view;
    rider->conveyorIncreaseOffsetRatio = -3.0f;
    rider->maxValue = -1.0f;
    belt->SetActive(true);
    const auto offset = [view] {
        return view->GetRenderer()->GetMaterial().GetTextureOffset(TileRider::BaseMapKey).y;
    };
    float lowest = 0.0f;
    bool wrapped = false;
    for (int i = 0; i < 40; ++i) {
        engine::Runtime::Get().Step(0.05f);
        lowest = std::min(lowest, offset());
        // An exact comparison works because wrapping sets the value to 0 instead of subtracting
        // the limit.
        wrapped = wrapped || rider->ConveyorOffset() == 0.0f;
        EXPECT_GE(rider->ConveyorOffset(), -1.0f);
    }
    // It reaches past the limit once (the frame shows it), then starts over from 0.
    EXPECT_LT(lowest, -1.0f);
    EXPECT_TRUE(wrapped);
    // Scrolling must use an instance of the material, so that other users of the shared one do not
    // move.
    EXPECT_TRUE(view->GetRenderer()->HasMaterialInstance());
    engine::Runtime::Reset();
}

} // namespace squadtest
