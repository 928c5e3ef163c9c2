#pragma once

#include "engine/core/Color.h"
#include "engine/data/DataAsset.h"
#include "engine/data/TypeBuilder.h"

#include <memory>

namespace engine {
class Material;
}

namespace Game::Visuals {

// An authored material shared by reference (the dead soldier's grey, for example).
class MaterialAsset final : public engine::DataAsset {
public:
    engine::Color color = engine::Color::White();
    bool unlit = false;

    // One material for every user of the asset, made on first use.
    const std::shared_ptr<engine::Material>& Shared() const;

    static void Declare(engine::TypeBuilder<MaterialAsset>& type);

private:
    mutable std::shared_ptr<engine::Material> _material;
};

} // namespace Game::Visuals
