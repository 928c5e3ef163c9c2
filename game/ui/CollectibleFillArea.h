#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Vector3.h"
#include "engine/data/TypeBuilder.h"
#include "framework/events/GameEvent.h"

#include <string>

namespace engine {
class Transform;
namespace ui {
class Image;
class Label;
} // namespace ui
} // namespace engine

namespace Game::Scripts::Gorvane {
class SoldierDatabase;
}

namespace Game::Scripts::UI {

// The HUD's fill bar: the squad's soldier level and the next one with their pictures, and a bar
// that collectible blocks fill; a full bar evolves the whole squad for the rest of the level.
class CollectibleFillArea final : public engine::Component {
public:
    engine::Ref<Gorvane::SoldierDatabase> soldierDatabase;
    engine::Ref<engine::Transform> itemPoint;
    engine::Ref<PlimsettGame::EventBroadcastSystem::Events::GameEvent> upgradeEvent;
    engine::Ref<engine::ui::Image> currentSoldierImage;
    engine::Ref<engine::ui::Image> targetSoldierImage;
    engine::Ref<engine::ui::Label> currentSoldierLevelText;
    engine::Ref<engine::ui::Label> targetSoldierLevelText;
    engine::Ref<engine::ui::Image> soldierFillImage;
    // The flourish of a full bar, beside the slots' own evolve particles: a sound manager clip
    // (-1 for none) and a success pulse.
    int upgradeSoundIndex = 5;

    static inline const std::string LevelCaption = "LEVEL ";
    static constexpr float TargetPointDelay = 1.5f;
    static constexpr float TargetDistance = 10.0f;

    void Start() override;

    void OnLevelLoad();
    void OnLevelStart();
    void UpdateCannons();
    void FillBar();
    void SetTargetPoint();
    // The flight target in the camera target's space; made now when the level has none yet.
    engine::Vector3 GetFillPoint();
    void IncreaseCollectedAmount(int amount);
    void ScaleFeedback();

    int CurrentSoldierIndex() const { return _currentSoldierIndex; }
    int CollectedAmount() const { return _collectedAmount; }
    int NeededCollectibleAmount() const { return _neededCollectibleAmount; }
    // The share of the bar the gathered worth fills (1 for a row that needs nothing).
    float TargetFill() const;

    static void Declare(engine::TypeBuilder<CollectibleFillArea>& type);

private:
    engine::Ref<engine::Transform> _targetPoint;
    int _currentSoldierIndex = 0;
    int _collectedAmount = 0;
    int _neededCollectibleAmount = 0;
    bool _inScaleProcess = false;
    engine::Vector3 _initialScale = engine::Vector3::One();
};

} // namespace Game::Scripts::UI
