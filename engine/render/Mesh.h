#pragma once

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/render/MeshBounds.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

struct MeshVertex {
    Vector3 position;
    Vector3 normal;
    Vector2 uv;
};

// Triangles in a model's own space. Faces seen from the front run clockwise, as in the engine's
// left-handed frame: the cross product of (b - a) and (c - a) points out of the surface.
// Meshes are shared between renderers through shared_ptr; the GPU copy follows Version().
class Mesh : public std::enable_shared_from_this<Mesh> {
public:
    Mesh() = default;
    Mesh(std::vector<MeshVertex> vertices, std::vector<uint32_t> indices);

    const std::vector<MeshVertex>& Vertices() const { return _vertices; }
    const std::vector<uint32_t>& Indices() const { return _indices; }
    // Replaces the geometry; indices that point past the vertices are dropped with their triangle.
    void Set(std::vector<MeshVertex> vertices, std::vector<uint32_t> indices);
    // Adds another mesh's triangles moved by `offset` (composing static models into one mesh).
    void Append(const Mesh& other, const Vector3& offset, const Vector3& scale = Vector3::One());

    // A solid: every edge joins two of its triangles, so seen from outside its back faces always lie
    // behind its front ones (the stock cube, sphere, capsule and cylinder). A shadow map then needs
    // only the faces towards the sun. New geometry makes a mesh open again until marked.
    bool Closed() const { return _closed; }
    void MarkClosed() { _closed = true; }

    const MeshBounds& Bounds() const { return _bounds; }
    uint32_t Version() const { return _version; }
    int TriangleCount() const { return static_cast<int>(_indices.size() / 3); }

private:
    void Refresh();

    std::vector<MeshVertex> _vertices;
    std::vector<uint32_t> _indices;
    MeshBounds _bounds;
    uint32_t _version = 1;
    bool _closed = false;
};

} // namespace engine
