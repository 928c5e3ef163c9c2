/*
 * Gives its object a mesh renderer for one primitive, made once in Awake from the authored fields.
 * Mesh and material are both looked up, the material through the shared library, so views with
 * equal looks draw with the same one.
 */
#include "game/visuals/PrimitiveView.h"

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "game/visuals/MaterialLibrary.h"

namespace engine {
// Sits in the enum's own namespace, where argument-dependent lookup can find it.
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
    MaterialLibrary& library = MaterialLibrary::Get();
    MaterialLibrary::Look look;
    look.color = color;
    look.shading = unlit ? engine::Shading::Unlit : engine::Shading::Lit;
    // Zero or a negative count leaves the look untextured, and then stripeColor and textureScale
    // go unused.
    if (stripes > 0) {
        look.texture = library.Stripes(stripes, stripeColor);
        look.textureScale = textureScale;
    }
    auto* renderer = GetGameObject().AddComponent<engine::MeshRenderer>(engine::Primitives::Get(shape),
                                                                        library.Find(look));
    // Shadow casting is set on the renderer and is not part of the look, so views that differ only
    // in this still share a material.
    renderer->SetCastShadows(castShadows);
    _renderer = renderer;
}

} // namespace Game::Visuals
