/*
 * Passes a mesh to the frame builder with its object's world matrix, material and shadow flags.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/Transform.h"
#include "engine/render/FrameBuilder.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

MeshRenderer::MeshRenderer(std::shared_ptr<const Mesh> mesh, std::shared_ptr<Material> material)
    : _mesh(std::move(mesh)) {
    SetSharedMaterial(std::move(material));
}

void MeshRenderer::Collect(FrameBuilder& frame) const {
    // A renderer without a mesh adds nothing, so the mesh may be set later.
    if (_mesh) {
        frame.AddMesh(*_mesh, GetTransform().LocalToWorldMatrix(), DrawnMaterial(), CastShadows(),
                      ReceiveShadows());
    }
}

} // namespace engine
