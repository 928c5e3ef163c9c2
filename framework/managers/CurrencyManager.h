#pragma once

#include "engine/data/TypeBuilder.h"
#include "engine/ui/UiEvent.h"
#include "framework/core/Singleton.h"
#include "framework/managers/CurrencyStat.h"
#include "framework/managers/CurrencyType.h"

#include <vector>

namespace PlimsettGame::Managers {

// The balances of Dollars and Diamonds: loaded from the save store at start, saved on every
// change, shown on each currency's label and announced to subscribers.
class CurrencyManager final : public Utilities::Singleton<CurrencyManager> {
public:
    using CurrencyChangeEvent = engine::ui::UiEvent<CurrencyType, int>;

    std::vector<CurrencyStat> currencyStats;

    // Raised after every change with the currency and its new balance, in subscription order.
    // Subscribers remove themselves when they are destroyed.
    static inline CurrencyChangeEvent OnCurrencyChange;

    void Start() override;

    // 0 (after an error line) for a currency without an entry.
    int GetAmount(CurrencyType currencyType);
    void AddAmount(CurrencyType currencyType, int amount);
    // Spends without checking the balance: callers check with GetAmount first.
    void RemoveAmount(CurrencyType currencyType, int amount);
    // A debug entry point: the same as AddAmount.
    void Hack(CurrencyType type, int amount);

    // A label made after the manager started (a HUD counter) shows the balance from then on.
    void SetCurrencyText(CurrencyType currencyType, engine::ui::Label* label);

    static void Declare(engine::TypeBuilder<CurrencyManager>& type);

private:
    CurrencyStat* GetCurrencyStat(CurrencyType currencyType);
    void Change(CurrencyType currencyType, int delta);
    static void ShowAmount(const CurrencyStat& stat);
};

} // namespace PlimsettGame::Managers
