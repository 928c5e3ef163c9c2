#pragma once

#include "engine/core/Component.h"
#include "engine/data/Template.h"
#include "engine/data/TypeBuilder.h"

#include <string>
#include <vector>

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace Game::Scripts::Gorvane {

// Places the button that sells the next permanent soldier for Diamonds, and counts the sales.
class SoldierController final : public engine::Component {
public:
    static inline const std::string AddSoldierCountSaveKey = "add_soldier_count_key_v_1.0";

    engine::Ref<engine::Template> soldierButtonTemplate;
    std::vector<engine::Ref<engine::Transform>> soldierSpawnPoints;
    std::vector<int> neededDiamondAmount;
    std::vector<int> targetSlotIndexes;

    // One more soldier bought; the count is stored at once.
    void RewardedSoldier();

    int RewardedSoldierCount() const { return _rewardedSoldierCount; }
    engine::GameObject* CurrentSoldierButton() const { return _currentSoldierButton.Get(); }
    // The price and target slot of the button placed this level, -1 when there is none.
    int CurrentPrice() const { return _currentPrice; }
    int CurrentTargetSlot() const { return _currentTargetSlot; }

    void Start() override;

    static void Declare(engine::TypeBuilder<SoldierController>& type);

private:
    engine::Ref<engine::GameObject> _currentSoldierButton;
    int _rewardedSoldierCount = 0;
    int _currentPrice = -1;
    int _currentTargetSlot = -1;
};

} // namespace Game::Scripts::Gorvane
