#pragma once

#include "engine/core/Component.h"
#include "engine/data/TypeBuilder.h"

namespace Game::Visuals {

// The fill of a bar standing in the world (an enemy's health bar): like an image's fill amount,
// 1 shows the whole bar and 0 none of it, shrinking toward the bar's left end.
class WorldFill final : public engine::Component {
public:
    float width = 1.0f; // of the full bar, in its parent's units

    float FillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount);

    void Awake() override;

    static void Declare(engine::TypeBuilder<WorldFill>& type);

private:
    float _fillAmount = 1.0f;
};

} // namespace Game::Visuals
