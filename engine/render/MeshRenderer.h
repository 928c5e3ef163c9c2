#pragma once

#include "engine/render/Renderer.h"

#include <memory>

namespace engine {

class Mesh;

// Draws a mesh with the renderer's material at its object's transform.
class MeshRenderer final : public Renderer {
public:
    MeshRenderer() = default;
    explicit MeshRenderer(std::shared_ptr<const Mesh> mesh, std::shared_ptr<Material> material = nullptr);

    const std::shared_ptr<const Mesh>& GetMesh() const { return _mesh; }
    void SetMesh(std::shared_ptr<const Mesh> mesh) { _mesh = std::move(mesh); }

    void Collect(FrameBuilder& frame) const override;

private:
    std::shared_ptr<const Mesh> _mesh;
};

} // namespace engine
