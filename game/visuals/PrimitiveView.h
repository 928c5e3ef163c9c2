#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/data/TypeBuilder.h"
#include "engine/render/Primitives.h"
#include "engine/render/Renderer.h"

namespace Game::Visuals {

// Draws one primitive shape, sized by its transform's scale, in one colour; with stripes above 0,
// textured with that many bands of stripeColor across v (a belt's treads, which scroll).
class PrimitiveView final : public engine::Component {
public:
    engine::PrimitiveType shape = engine::PrimitiveType::Cube;
    engine::Color color = engine::Color::White();
    bool unlit = false;
    bool castShadows = true;
    int stripes = 0;
    engine::Color stripeColor = engine::Color::Black();
    engine::Vector2 textureScale = engine::Vector2::One();

    void Awake() override;

    // The renderer it made; null before it came to life.
    engine::Renderer* GetRenderer() const { return _renderer.Get(); }

    static void Declare(engine::TypeBuilder<PrimitiveView>& type);

private:
    engine::Ref<engine::Renderer> _renderer;
};

} // namespace Game::Visuals

namespace engine {
void DeclareEnum(EnumBuilder<PrimitiveType>& names);
}
