#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/data/TypeBuilder.h"

namespace Game::Visuals {

// Builds one of the game's models under its object when it comes to life; soldiers also get an
// animator with the humanoid clips.
class ModelView final : public engine::Component {
public:
    enum class Model { Soldier = 0, Tree = 1, Rock = 2, Crate = 3 };

    Model model = Model::Soldier;
    engine::Color color = engine::Color::FromBytes(64, 132, 220);

    void Awake() override;

    static void Declare(engine::TypeBuilder<ModelView>& type);
};

void DeclareEnum(engine::EnumBuilder<ModelView::Model>& names);

} // namespace Game::Visuals
