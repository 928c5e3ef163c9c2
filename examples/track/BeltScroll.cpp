/*
 * Moves the base map's offset a little each frame and does nothing on an object without a mesh
 * renderer.
 */
#include "examples/track/BeltScroll.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace examples {

void BeltScroll::Update() {
    auto* renderer = GetGameObject().GetComponent<engine::MeshRenderer>();
    if (renderer == nullptr) {
        return;
    }
    _offset -= 1.5f * engine::Time::DeltaTime();
    // Stepping back by one whole repeat keeps the offset small without a visible jump: -1.02
    // becomes -0.02.
    if (_offset < -1.0f) {
        _offset += 1.0f;
    }
    renderer->GetMaterial().SetTextureOffset(engine::Material::BaseMapProperty, {0.0f, _offset});
}

} // namespace examples
