/*
 * Switches a linked object on while the diamond balance is above zero and off otherwise. Both the
 * change event and a one-off check one second after Start end in Show, so the object is also set
 * when no change ever arrives.
 */
#include "game/ui/DiamondCurrency.h"

#include "engine/tween/Tweens.h"
#include "framework/managers/CurrencyManager.h"

namespace Game::Scripts::UI {

namespace {
using PlimsettGame::Managers::CurrencyManager;
using PlimsettGame::Managers::CurrencyType;
// The balances are loaded by then, whatever order the scene's objects started in.
constexpr float FirstShowDelay = 1.0f;
} // namespace

void DiamondCurrency::Declare(engine::TypeBuilder<DiamondCurrency>& type) {
    type.Field("content", &DiamondCurrency::content);
}

void DiamondCurrency::Start() {
    _subscription = CurrencyManager::OnCurrencyChange.Add(
        [this](CurrencyType type, int amount) { OnCurrencyChange(type, amount); });
    // The delayed call goes through a Ref, so it does nothing if the component is gone by the time
    // it runs.
    const engine::Ref<DiamondCurrency> self(this);
    engine::Tweens::DelayedCall(FirstShowDelay,
                                [self] {
                                    if (DiamondCurrency* counter = self.Get()) {
                                        counter->Show(
                                            CurrencyManager::Instance()->GetAmount(CurrencyType::Diamond));
                                    }
                                })
        .SetRealTime()
        .SetTarget(*this);
}

// The event's handler holds this, so it is removed together with the component.
void DiamondCurrency::OnDestroy() {
    if (_subscription != 0) {
        CurrencyManager::OnCurrencyChange.Remove(_subscription);
        _subscription = 0;
    }
}

void DiamondCurrency::OnCurrencyChange(CurrencyType type, int amount) {
    if (type == CurrencyType::Diamond) {
        Show(amount);
    }
}

void DiamondCurrency::Show(int diamonds) {
    if (engine::GameObject* shown = content.Get()) {
        shown->SetActive(diamonds > 0);
    }
}

} // namespace Game::Scripts::UI
