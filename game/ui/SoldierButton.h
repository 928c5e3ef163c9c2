#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Vector2.h"
#include "engine/data/TypeBuilder.h"
#include "engine/tween/Tween.h"
#include "framework/managers/CurrencyType.h"

#include <string>
#include <vector>

namespace engine {
class Camera;
class Collider;
class TextMesh;
class Transform;
} // namespace engine

namespace Game::Scripts::UI {

// The shop stand on the track before a level starts: the next permanent soldier's preview, the
// Diamond balance against its price and a progress mask; a tap with enough Diamonds buys it.
class SoldierButton final : public engine::Component {
public:
    engine::Ref<engine::TextMesh> diamondText;
    engine::Ref<engine::Transform> header;
    engine::Ref<engine::Transform> mask;
    engine::Vector2 maskRange;
    std::vector<engine::Ref<engine::GameObject>> soldiers;
    engine::Ref<engine::GameObject> unpurchaseObject;
    engine::Ref<engine::GameObject> completed;
    // A touch that begins on this collider is a tap on the stand.
    engine::Ref<engine::Collider> tapCollider;
    // What a purchase sounds like: an index into the sound manager's clips, -1 for none.
    int purchaseSoundIndex = 5;

    static constexpr float BoughtY = -20.0f;
    static constexpr float FirstRefreshDelay = 0.5f;
    static constexpr float TapRayLength = 500.0f;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void Initialize(int neededDiamondAmount, int targetSoldierSlotIndex);
    void CurrencyChange(PlimsettGame::Managers::CurrencyType type, int amount);
    void Pressed();
    void OnLevelStart();

    int NeededDiamondAmount() const { return _neededDiamondAmount; }
    int TargetSoldierSlotIndex() const { return _targetSoldierSlotIndex; }
    bool IsPurchased() const { return _purchased; }

    static void Declare(engine::TypeBuilder<SoldierButton>& type);

private:
    void ShowBalance(int balance);
    bool TappedThisFrame() const;
    // A purchase whose slot reached the save store but whose count did not (the game stopped in
    // between) is completed now instead of being offered again.
    bool CompleteInterruptedPurchase();

    int _neededDiamondAmount = 0;
    int _targetSoldierSlotIndex = 0;
    engine::Ref<engine::Camera> _cam;
    int _subscription = 0;
    bool _purchased = false;
    engine::Tween _refresh;
};

} // namespace Game::Scripts::UI
