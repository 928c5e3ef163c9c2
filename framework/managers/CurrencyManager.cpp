/*
 * Keeps each currency's balance in its authored entry and mirrors it to the save store and a
 * label. Start loads the balances; after that, adding and removing both pass through Change, which
 * updates, saves, shows and announces in that order. Labels may be attached before or after Start.
 */
#include "framework/managers/CurrencyManager.h"

#include "engine/core/Log.h"
#include "engine/core/TypeName.h"
#include "engine/services/Services.h"
#include "engine/storage/SaveStore.h"

#include <string>

namespace PlimsettGame::Managers {

std::string_view CurrencyTypeName(CurrencyType type) {
    switch (type) {
    case CurrencyType::Dollar:
        return "Dollar";
    case CurrencyType::Diamond:
        return "Diamond";
    }
    return "Unknown";
}

void CurrencyManager::Declare(engine::TypeBuilder<CurrencyManager>& type) {
    Utilities::Singleton<CurrencyManager>::Declare(type);
    type.Field("currencyStats", &CurrencyManager::currencyStats);
}

void CurrencyManager::Start() {
    const engine::SaveStore& saves = engine::Services::Saves();
    for (CurrencyStat& stat : currencyStats) {
        // Replaces any authored amount; the initial amount counts only while nothing is saved
        // under the key.
        stat.amount = saves.GetInt(stat.currencyKey, stat.initialAmount);
        ShowAmount(stat);
    }
}

// The first entry of a type wins. The pointer leads into currencyStats, so it must not be kept
// across a change to that vector's size.
CurrencyStat* CurrencyManager::GetCurrencyStat(CurrencyType currencyType) {
    for (CurrencyStat& stat : currencyStats) {
        if (stat.type == currencyType) {
            return &stat;
        }
    }
    engine::Log::Error(engine::TypeNameOf<CurrencyManager>(),
                       "Target Currency Stat is null : " + std::string(CurrencyTypeName(currencyType)));
    return nullptr;
}

int CurrencyManager::GetAmount(CurrencyType currencyType) {
    const CurrencyStat* stat = GetCurrencyStat(currencyType);
    return stat != nullptr ? stat->amount : 0;
}

void CurrencyManager::AddAmount(CurrencyType currencyType, int amount) {
    Change(currencyType, amount);
}

void CurrencyManager::RemoveAmount(CurrencyType currencyType, int amount) {
    // Removing 20 from 50 passes -20 to Change, which leaves 30.
    Change(currencyType, -amount);
}

void CurrencyManager::Hack(CurrencyType type, int amount) {
    AddAmount(type, amount);
}

void CurrencyManager::Change(CurrencyType currencyType, int delta) {
    CurrencyStat* stat = GetCurrencyStat(currencyType);
    if (stat == nullptr) {
        return;
    }
    stat->amount += delta;
    engine::Services::Saves().SetInt(stat->currencyKey, stat->amount);
    ShowAmount(*stat);
    // Announced last, so a subscriber that calls GetAmount already reads the new balance.
    OnCurrencyChange.Invoke(currencyType, stat->amount);
}

void CurrencyManager::SetCurrencyText(CurrencyType currencyType, engine::ui::Label* label) {
    for (CurrencyStat& stat : currencyStats) {
        if (stat.type == currencyType) {
            stat.currencyText = label;
            // Before Start the amount is not loaded yet; Start shows it on this label itself.
            if (HasStarted()) {
                ShowAmount(stat);
            }
        }
    }
}

void CurrencyManager::ShowAmount(const CurrencyStat& stat) {
    if (engine::ui::Label* label = stat.currencyText.Get()) {
        label->SetText(stat.symbol + std::to_string(stat.amount));
    }
}

} // namespace PlimsettGame::Managers
