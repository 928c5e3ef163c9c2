/*
 * Runs one shop button from the stored step count to the purchase. Init loads the count, fills the
 * labels and reports the step to the IncrementalManager; Purchase raises the count, stores it,
 * reports it and takes the Dollars. Both end up in SetPrice, which caches the price that the
 * overlay and the next purchase are checked against. The cached price therefore has to be
 * refreshed after each change of the step, while a change of balance needs only CheckPurchasable.
 */
#include "game/incrementals/IncrementalItem.h"

#include "engine/services/Services.h"
#include "engine/storage/SettingsStore.h"
#include "engine/tween/Tweens.h"
#include "framework/managers/CurrencyManager.h"
#include "framework/managers/FeedbackManager.h"
#include "framework/managers/SoundManager.h"
#include "game/incrementals/IncrementalManager.h"

#include <algorithm>

namespace Game::Scripts::Gorvane::Incrementals {

using PlimsettGame::Managers::CurrencyManager;
using PlimsettGame::Managers::CurrencyType;

void IncrementalItem::Declare(engine::TypeBuilder<IncrementalItem>& type) {
    type.Field("economyItem", &IncrementalItem::economyItem)
        .Field("incrementalType", &IncrementalItem::incrementalType)
        .Field("priceText", &IncrementalItem::priceText)
        .Field("levelTxt", &IncrementalItem::levelTxt)
        .Field("unPurchasableButton", &IncrementalItem::unPurchasableButton)
        .Field("youDontPressButton", &IncrementalItem::youDontPressButton)
        .Field("purchaseSound", &IncrementalItem::purchaseSound)
        .Operation("CurrencyChange", &IncrementalItem::CurrencyChange)
        .Operation("Purchase", &IncrementalItem::Purchase);
}

void IncrementalItem::Init() {
    // 1. The bought steps; a corrupt negative count starts the track over.
    const std::string key(IncrementalTypeName(incrementalType));
    // The settings key is the track's name, the same one Purchase writes, so renaming a track
    // would lose its stored steps.
    _step = std::max(0, engine::Services::Settings().GetInt(key, 0));
    // 2.
    ShowLevels();
    // 3.
    CheckMaxStepCount();
    // 4. The price is known from the first frame, so no tap ever buys a step for nothing; the
    // refresh a second later catches balances loaded after this start.
    SetPrice();
    // Only the price and the overlay are refreshed here; the step count is not read again.
    engine::Tweens::DelayedCall(1.0f, [this] { SetPrice(); }).SetRealTime().SetTarget(*this);
    // 5.
    IncrementalManager::Instance()->IncreaseIncrementalStep(incrementalType, _step, false);
}

// The label shows the current level and the next, counted from 1: _step 0 reads 1 and 2, _step 4
// reads 5 and 6.
void IncrementalItem::ShowLevels() {
    if (engine::ui::Label* label = levelTxt.Get()) {
        label->SetText(std::to_string(_step + 1) + EmptySymbol + std::to_string(_step + 2));
    }
}

// With maxStepCount 5 the steps 0 to 4 can be bought, and the track closes once _step reaches 5. A
// button without an economy item is not closed; Purchase refuses it by a test of its own.
bool IncrementalItem::IsClosed() const {
    const EconomyItem* economy = economyItem.Get();
    return economy != nullptr && economy->IsMaxStep(_step);
}

// The blocker is only ever switched on here, which is enough because the step count does not go
// down after Init.
void IncrementalItem::CheckMaxStepCount() {
    if (IsClosed()) {
        if (engine::GameObject* blocker = youDontPressButton.Get()) {
            blocker->SetActive(true);
        }
    }
}

void IncrementalItem::SetPrice() {
    const EconomyItem* economy = economyItem.Get();
    // The amount is computed for _step itself, since the count of bought steps is also the
    // zero-based index of the next one.
    _priceAmount = economy != nullptr ? economy->CalculatePriceAmount(_step) : 0;
    _price = static_cast<float>(_priceAmount);
    if (engine::ui::Label* label = priceText.Get()) {
        label->SetText(DollarSymbol + std::to_string(_priceAmount));
    }
    CheckPurchasable();
}

void IncrementalItem::CheckPurchasable() {
    if (engine::GameObject* overlay = unPurchasableButton.Get()) {
        // A balance equal to the price leaves the button open, matching the test in Purchase: 50
        // Dollars buy a step priced 50.
        overlay->SetActive(_priceAmount > CurrencyManager::Instance()->GetAmount(CurrencyType::Dollar));
    }
}

void IncrementalItem::CurrencyChange() {
    CheckPurchasable();
}

void IncrementalItem::Purchase() {
    // The overlays cover a button that must not be pressed; a tap that reaches it anyway buys
    // nothing.
    CurrencyManager* currencies = CurrencyManager::Instance();
    if (economyItem.Get() == nullptr || IsClosed() ||
        currencies->GetAmount(CurrencyType::Dollar) < _priceAmount) {
        return;
    }
    // Holds the amount that was just checked, so the charge stays the same whatever the calls
    // below do to _priceAmount.
    const int price = _priceAmount;
    // 1. Stored before the Dollars are taken.
    ++_step;
    engine::SettingsStore& store = engine::Services::Settings();
    store.SetInt(std::string(IncrementalTypeName(incrementalType)), _step);
    store.Save();
    // 2. - 4.
    ShowLevels();
    // Listeners to the step change run here, before the Dollars are taken, so they see the new
    // step with the old balance.
    IncrementalManager::Instance()->IncreaseIncrementalStep(incrementalType, _step, false);
    currencies->RemoveAmount(CurrencyType::Dollar, price);
    // 5.
    PlimsettGame::Managers::FeedbackManager::Instance()->GenerateHaptic(
        PlimsettGame::Managers::HapticType::SoftImpact);
    PlimsettGame::Managers::SoundManager::Instance()->PlayEventSound(purchaseSound);
    // 6.
    CheckMaxStepCount();
    // Comes last because it needs both the new step and the reduced balance. Until then
    // _priceAmount still holds the price just paid, and so would any overlay check set off by the
    // currency change.
    SetPrice();
}

} // namespace Game::Scripts::Gorvane::Incrementals
