#pragma once

#include "engine/core/GameObject.h"
#include "engine/data/TypeBuilder.h"
#include "engine/ui/Label.h"
#include "game/incrementals/EconomyItem.h"
#include "game/incrementals/IncrementalType.h"

#include <string>

namespace Game::Scripts::Gorvane::Incrementals {

// One shop button: shows the next step's price and the track's levels, and buys a step for
// Dollars.
class IncrementalItem final : public engine::Component {
public:
    static inline const std::string DollarSymbol = "$";
    // The gap between the two numbers of the level label.
    static inline const std::string EmptySymbol = "       ";

    engine::Ref<EconomyItem> economyItem;
    IncrementalType incrementalType = IncrementalType::Rate;
    engine::Ref<engine::ui::Label> priceText;
    engine::Ref<engine::ui::Label> levelTxt;
    engine::Ref<engine::GameObject> unPurchasableButton;
    engine::Ref<engine::GameObject> youDontPressButton;
    // Heard with a purchase: a sound of the sound manager (the upgrade chime).
    int purchaseSound = 5;

    void Init();
    void CheckMaxStepCount();
    void SetPrice();
    void CheckPurchasable();
    void CurrencyChange();
    // Buys one step; refused while the Dollars fall short or the track is closed.
    void Purchase();

    float Price() const { return _price; }
    int Step() const { return _step; }

    static void Declare(engine::TypeBuilder<IncrementalItem>& type);

private:
    void ShowLevels();
    bool IsClosed() const;

    float _price = 0.0f;
    // The price as Dollars, exact where the float is not.
    int _priceAmount = 0;
    int _step = 0;
};

} // namespace Game::Scripts::Gorvane::Incrementals
