#pragma once

#include "engine/core/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "engine/data/TypeBuilder.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "framework/managers/CurrencyType.h"

#include <vector>

namespace Game::Scripts::Play {

// A money pickup inside a collectible, an enemy or a level-end block. GoToCurrency flies it to
// its currency's counter, riding with the squad, and pays when it arrives: the base revenue plus
// the Income upgrade's bonus. A Dollar pickup also floats its base revenue ("$25") upwards.
class Money final : public engine::Component {
public:
    PlimsettGame::Managers::CurrencyType currencyType = PlimsettGame::Managers::CurrencyType::Dollar;
    std::vector<engine::Ref<engine::GameObject>> currencyModels; // indexed by currency type
    int revenue = 10;
    float collectAnimateDuration = 0.8f;
    engine::AnimationCurve xCurve;
    engine::AnimationCurve yCurve;
    engine::AnimationCurve zCurve;
    engine::Ref<engine::TextMesh> revenueText;
    float feedbackOffset = 1.5f;

    void Start() override;
    void OnDestroy() override;

    void GoToCurrency();
    void MoneyAnimate();

    // What a pickup of `revenue` pays at Income step `incomeStep`.
    static int Income(int revenue, float incomeMultiply, int incomeStep);
    bool IsFlying() const { return _flying; }

    static void Declare(engine::TypeBuilder<Money>& type);

private:
    void Remember();
    int Reward(int incomeStep) const;
    void Arrive();
    // Where the HUD's counter of `type` is, in the local space of the level's player follower.
    static engine::Vector3 CounterPoint(PlimsettGame::Managers::CurrencyType type);

    engine::Ref<engine::Transform> _initialParent;
    engine::Vector3 _initialPosition;
    engine::Vector3 _moneyInitialPosition;
    engine::Sequence _flight;
    engine::Tween _float;
    bool _flying = false;
    bool _remembered = false;
};

} // namespace Game::Scripts::Play
