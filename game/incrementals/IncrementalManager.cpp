/*
 * Keeps the current step of the three upgrade tracks and passes changes on in two directions.
 * Start lets each button load its stored step, and the buttons report back through
 * IncreaseIncrementalStep, which stores the number and raises that track's event. Currency changes
 * travel the other way, from the CurrencyManager through one subscription to the buttons. The
 * steps here are copies for readers; the buttons do the loading and saving.
 */
#include "game/incrementals/IncrementalManager.h"

#include "framework/managers/CurrencyManager.h"
#include "game/incrementals/IncrementalItem.h"
#include "game/levels/LevelManager.h"

namespace Game::Scripts::Gorvane::Incrementals {

void IncrementalManager::Declare(engine::TypeBuilder<IncrementalManager>& type) {
    PlimsettGame::Utilities::Singleton<IncrementalManager>::Declare(type);
    type.Field("incrementalItems", &IncrementalManager::incrementalItems)
        .Field("rateStep", &IncrementalManager::rateStep)
        .Field("rangeStep", &IncrementalManager::rangeStep)
        .Field("incomeStep", &IncrementalManager::incomeStep)
        .Field("incrementalHolder", &IncrementalManager::incrementalHolder)
        .Operation("OnLevelLoad", &IncrementalManager::OnLevelLoad);
}

// The buttons call back into this manager through Instance() during Init, so the singleton must
// already be set when Start runs. Subscribing afterwards means a currency change reaches buttons
// that already have a price.
void IncrementalManager::Start() {
    for (const engine::Ref<IncrementalItem>& item : incrementalItems) {
        if (IncrementalItem* live = item.Get()) {
            live->Init();
        }
    }
    _currencySubscription = PlimsettGame::Managers::CurrencyManager::OnCurrencyChange.Add(
        [this](PlimsettGame::Managers::CurrencyType currencyType, int amount) {
            CurrencyChange(currencyType, amount);
        });
}

void IncrementalManager::OnDestroy() {
    // 0 stands for no subscription, which covers an object destroyed before its Start. The handler
    // captures this, so it must not outlive the manager.
    if (_currencySubscription != 0) {
        PlimsettGame::Managers::CurrencyManager::OnCurrencyChange.Remove(_currencySubscription);
        _currencySubscription = 0;
    }
}

void IncrementalManager::CurrencyChange(PlimsettGame::Managers::CurrencyType /*currencyType*/,
                                        int /*amount*/) {
    // The buttons compare against their cached price, so a balance change costs no new price
    // calculation.
    for (const engine::Ref<IncrementalItem>& item : incrementalItems) {
        if (IncrementalItem* live = item.Get()) {
            live->CheckPurchasable();
        }
    }
}

// The step is the new total, not an amount to add, so reporting the same value twice leaves the
// field unchanged but raises the event again. The field is written before the event, so a listener
// that asks StepOf gets the new value.
void IncrementalManager::IncreaseIncrementalStep(IncrementalType incrementalType, int step,
                                                 bool /*initial*/) {
    switch (incrementalType) {
    case IncrementalType::Income:
        incomeStep = step;
        IncomeStepChange.Invoke();
        break;
    case IncrementalType::Range:
        rangeStep = step;
        RangeStepChange.Invoke();
        break;
    case IncrementalType::Rate:
        rateStep = step;
        FireRangeStepChange.Invoke();
        break;
    }
}

int IncrementalManager::StepOf(IncrementalType incrementalType) const {
    switch (incrementalType) {
    case IncrementalType::Rate:
        return rateStep;
    case IncrementalType::Range:
        return rangeStep;
    case IncrementalType::Income:
        return incomeStep;
    }
    // Reached only by a number cast from outside the enumeration; it counts as a track with
    // nothing bought.
    return 0;
}

void IncrementalManager::OnLevelLoad() {
    engine::GameObject* holder = incrementalHolder.Get();
    const auto* levels = LevelManagement::LevelManager::Instance();
    if (holder != nullptr && levels != nullptr) {
        // Displayed level 1 hides the holder and level 2 shows it. Without a holder or a level
        // manager the visibility stays as it was.
        holder->SetActive(levels->DisplayingLevelIdx() > 1);
    }
}

} // namespace Game::Scripts::Gorvane::Incrementals
