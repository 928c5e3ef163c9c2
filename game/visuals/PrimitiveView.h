#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/data/TypeBuilder.h"
#include "engine/render/Primitives.h"

namespace Game::Visuals {

// Draws one primitive shape, sized by its transform's scale, in one colour.
class PrimitiveView final : public engine::Component {
public:
    engine::PrimitiveType shape = engine::PrimitiveType::Cube;
    engine::Color color = engine::Color::White();
    bool unlit = false;
    bool castShadows = true;

    void Awake() override;

    static void Declare(engine::TypeBuilder<PrimitiveView>& type);
};

} // namespace Game::Visuals

namespace engine {
void DeclareEnum(EnumBuilder<PrimitiveType>& names);
}
