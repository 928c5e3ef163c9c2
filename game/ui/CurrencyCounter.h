#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/data/TypeBuilder.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "framework/managers/CurrencyType.h"

namespace Game::Scripts::UI {

// One currency's counter on the HUD: its icon, where money pickups fly, and its balance, which
// the currency manager writes. Place it on a UI element; whatever is not authored (label, icon)
// it builds itself in the game's look, sized to its rectangle. The icon gives a short punch
// whenever the balance rises.
class CurrencyCounter final : public engine::Component {
public:
    PlimsettGame::Managers::CurrencyType currencyType = PlimsettGame::Managers::CurrencyType::Dollar;
    engine::Ref<engine::ui::Label> label;
    engine::Ref<engine::ui::RectTransform> icon;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The first counter of the currency in the loaded scenes (shown or not), or null.
    static CurrencyCounter* Find(PlimsettGame::Managers::CurrencyType type);
    // The icon's centre in screen pixels.
    engine::Vector2 IconScreenPoint() const;

    static void Declare(engine::TypeBuilder<CurrencyCounter>& type);

private:
    void Build();
    void OnCurrencyChange(PlimsettGame::Managers::CurrencyType type, int amount);

    int _subscription = 0;
    int _lastAmount = 0;
    engine::Tween _punch;
};

} // namespace Game::Scripts::UI
