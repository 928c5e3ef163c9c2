#pragma once

#include "engine/core/GameObject.h"
#include "engine/data/TypeBuilder.h"
#include "engine/ui/UiEvent.h"
#include "framework/core/Singleton.h"
#include "framework/managers/CurrencyType.h"
#include "game/incrementals/IncrementalType.h"

#include <vector>

namespace Game::Scripts::Gorvane::Incrementals {

class IncrementalItem;

// Holds the bought upgrade steps and announces every change; one shop button per track buys them.
class IncrementalManager final : public PlimsettGame::Utilities::Singleton<IncrementalManager> {
public:
    using StepChangeEvent = engine::ui::UiEvent<>;

    std::vector<engine::Ref<IncrementalItem>> incrementalItems;
    int rateStep = 0;
    int rangeStep = 0;
    int incomeStep = 0;
    engine::Ref<engine::GameObject> incrementalHolder;

    // Raised whenever a step is set: for Rate (despite the name), for Range and for Income.
    // Subscribers remove themselves when they are destroyed.
    static inline StepChangeEvent FireRangeStepChange;
    static inline StepChangeEvent RangeStepChange;
    static inline StepChangeEvent IncomeStepChange;

    void Start() override;
    void OnDestroy() override;

    // Every button checks its affordability again, whichever currency changed.
    void CurrencyChange(PlimsettGame::Managers::CurrencyType currencyType, int amount);
    // `initial` is not read.
    void IncreaseIncrementalStep(IncrementalType incrementalType, int step, bool initial);
    // The shop shows from the second displayed level on.
    void OnLevelLoad();

    // The bought steps of one track.
    int StepOf(IncrementalType incrementalType) const;

    static void Declare(engine::TypeBuilder<IncrementalManager>& type);

private:
    int _currencySubscription = 0;
};

} // namespace Game::Scripts::Gorvane::Incrementals
