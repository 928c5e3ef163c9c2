/*
 * Builds a material from the authored colour and lighting flag on the first request, then hands
 * out that same one.
 */
#include "game/visuals/MaterialAsset.h"

#include "engine/render/Material.h"

namespace Game::Visuals {

void MaterialAsset::Declare(engine::TypeBuilder<MaterialAsset>& type) {
    type.Field("color", &MaterialAsset::color).Field("unlit", &MaterialAsset::unlit);
}

const std::shared_ptr<engine::Material>& MaterialAsset::Shared() const {
    // Changes to the fields after this point do not reach the material already made.
    if (!_material) {
        _material = engine::Material::Create(color, unlit ? engine::Shading::Unlit : engine::Shading::Lit);
        _material->SetName(Name());
    }
    return _material;
}

} // namespace Game::Visuals
