#include "game/visuals/PrimitiveView.h"

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ProceduralTextures.h"
#include "engine/render/Texture.h"

namespace engine {
void DeclareEnum(EnumBuilder<PrimitiveType>& names) {
    names.Value("Cube", PrimitiveType::Cube)
        .Value("Sphere", PrimitiveType::Sphere)
        .Value("Capsule", PrimitiveType::Capsule)
        .Value("Cylinder", PrimitiveType::Cylinder)
        .Value("Plane", PrimitiveType::Plane)
        .Value("Quad", PrimitiveType::Quad);
}
} // namespace engine

namespace Game::Visuals {

void PrimitiveView::Declare(engine::TypeBuilder<PrimitiveView>& type) {
    type.Field("shape", &PrimitiveView::shape)
        .Field("color", &PrimitiveView::color)
        .Field("unlit", &PrimitiveView::unlit)
        .Field("castShadows", &PrimitiveView::castShadows)
        .Field("stripes", &PrimitiveView::stripes)
        .Field("stripeColor", &PrimitiveView::stripeColor)
        .Field("textureScale", &PrimitiveView::textureScale);
}

void PrimitiveView::Awake() {
    auto* renderer = GetGameObject().AddComponent<engine::MeshRenderer>(
        engine::Primitives::Get(shape),
        engine::Material::Create(color, unlit ? engine::Shading::Unlit : engine::Shading::Lit));
    renderer->SetCastShadows(castShadows);
    if (stripes > 0) {
        engine::Material& material = renderer->GetMaterial();
        material.SetMainTexture(
            engine::ProceduralTextures::Stripes(64, stripes, engine::Color::White(), stripeColor));
        material.SetMainTextureScale(textureScale);
    }
    _renderer = renderer;
}

} // namespace Game::Visuals
