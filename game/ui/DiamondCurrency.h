/*
 * Declares a component that toggles one linked object by the diamond balance, shortly after start
 * and on each change.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/data/TypeBuilder.h"
#include "framework/managers/CurrencyType.h"

namespace Game::Scripts::UI {

// Shows the Diamond counter only while the player owns Diamonds.
class DiamondCurrency final : public engine::Component {
public:
    engine::Ref<engine::GameObject> content;

    void Start() override;
    void OnDestroy() override;

    static void Declare(engine::TypeBuilder<DiamondCurrency>& type);

private:
    void Show(int diamonds);
    void OnCurrencyChange(PlimsettGame::Managers::CurrencyType type, int amount);

    // Handle of the balance subscription; 0 means there is none to remove.
    int _subscription = 0;
};

} // namespace Game::Scripts::UI
