#pragma once

#include "engine/core/Color.h"
#include "engine/core/Runtime.h"
#include "engine/core/Vector2.h"
#include "engine/render/Material.h"
#include "engine/render/ModelBuilder.h"

#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>

namespace engine {
class Texture;
}

namespace Game::Visuals {

// The game's materials and belt textures, shared for the whole run by everything that draws the
// same look: a level's hundred cones draw one material, and reloading a level builds none. Shared
// materials are never changed in place; a renderer that needs a look of its own asks for its own
// instance (Renderer::GetMaterial), which leaves the shared one alone.
class MaterialLibrary final : public engine::RuntimeService {
public:
    struct Look {
        engine::Color color = engine::Color::White();
        engine::Shading shading = engine::Shading::Lit;
        engine::BlendMode blend = engine::BlendMode::Alpha;
        std::shared_ptr<const engine::Texture> texture;
        engine::Vector2 textureScale = engine::Vector2::One();
    };

    // The run's library (made on first use, gone when the runtime resets).
    static MaterialLibrary& Get();

    // The material for a look, named `name` when it is made (a material's default name otherwise).
    std::shared_ptr<engine::Material> Find(const Look& look, const std::string& name = {});
    // `bands` bands of white and `color` across v, 64 pixels square.
    std::shared_ptr<const engine::Texture> Stripes(int bands, const engine::Color& color);
    // For model builders: their palette's materials from this library.
    engine::ModelBuilder::MaterialMaker Maker();

    size_t MaterialCount() const { return _materials.size(); }

private:
    struct Key {
        engine::Color color;
        engine::Shading shading = engine::Shading::Lit;
        engine::BlendMode blend = engine::BlendMode::Alpha;
        const engine::Texture* texture = nullptr;
        engine::Vector2 textureScale;
        std::string name;
        bool operator==(const Key& other) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& key) const;
    };
    struct StripeKey {
        int bands = 0;
        engine::Color color;
        bool operator==(const StripeKey& other) const = default;
    };
    struct StripeKeyHash {
        size_t operator()(const StripeKey& key) const;
    };

    std::unordered_map<Key, std::shared_ptr<engine::Material>, KeyHash> _materials;
    std::unordered_map<StripeKey, std::shared_ptr<const engine::Texture>, StripeKeyHash> _stripes;
};

} // namespace Game::Visuals
