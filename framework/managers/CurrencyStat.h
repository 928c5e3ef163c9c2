#pragma once

#include "engine/core/Object.h"
#include "engine/data/TypeBuilder.h"
#include "engine/ui/Label.h"
#include "framework/managers/CurrencyType.h"

#include <string>

namespace PlimsettGame::Managers {

// One currency's balance, where it is saved and the label that shows it.
struct CurrencyStat {
    std::string currencyKey; // the save-store key of the balance
    CurrencyType type = CurrencyType::Dollar;
    int initialAmount = 0; // the balance before anything was saved
    std::string symbol;    // put in front of the number on the label
    int amount = 0;
    engine::Ref<engine::ui::Label> currencyText;

    static void Declare(engine::TypeBuilder<CurrencyStat>& type) {
        type.Field("currencyKey", &CurrencyStat::currencyKey)
            .Field("type", &CurrencyStat::type)
            .Field("initialAmount", &CurrencyStat::initialAmount)
            .Field("symbol", &CurrencyStat::symbol)
            .Field("amount", &CurrencyStat::amount)
            .Field("currencyText", &CurrencyStat::currencyText);
    }
};

} // namespace PlimsettGame::Managers
