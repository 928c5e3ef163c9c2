#include "engine/render/Mesh.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// std::fmin and std::fmax as the desktop's libm gives them (a NaN yields to the other value; equal
// values give the second), spelled out so the compiler inlines them: bounds over a road's few
// thousand vertices were mostly calls into libm.
float MinOf(float x, float y) {
    return x < y || std::isnan(y) ? x : y;
}
float MaxOf(float x, float y) {
    return x > y || std::isnan(y) ? x : y;
}

} // namespace

Mesh::Mesh(std::vector<MeshVertex> vertices, std::vector<uint32_t> indices) {
    Set(std::move(vertices), std::move(indices));
    _version = 1;
}

void Mesh::Set(std::vector<MeshVertex> vertices, std::vector<uint32_t> indices) {
    _vertices = std::move(vertices);
    _indices = std::move(indices);
    _closed = false;
    Refresh();
}

void Mesh::Append(const Mesh& other, const Vector3& offset, const Vector3& scale) {
    // Counted and reserved first, so that a mesh can append itself.
    const size_t vertexCount = other._vertices.size();
    const size_t indexCount = other._indices.size();
    const bool wasEmpty = _indices.empty();
    const auto base = static_cast<uint32_t>(_vertices.size());
    _vertices.reserve(_vertices.size() + vertexCount);
    _indices.reserve(_indices.size() + indexCount);
    // Normals of a scaled surface follow the inverse scale.
    const Vector3 inverse{scale.x != 0.0f ? 1.0f / scale.x : 0.0f, scale.y != 0.0f ? 1.0f / scale.y : 0.0f,
                          scale.z != 0.0f ? 1.0f / scale.z : 0.0f};
    for (size_t i = 0; i < vertexCount; ++i) {
        MeshVertex moved = other._vertices[i];
        moved.position = Vector3::Scale(moved.position, scale) + offset;
        moved.normal = Vector3::Scale(moved.normal, inverse).Normalized();
        _vertices.push_back(moved);
    }
    for (size_t i = 0; i < indexCount; ++i) {
        _indices.push_back(base + other._indices[i]);
    }
    // Two solids side by side are still solids (even overlapping: each one's back faces lie behind
    // its own front ones); a mirroring scale turns faces inside out and a flattening one leaves no
    // volume.
    _closed = (wasEmpty || _closed) && other._closed && scale.x * scale.y * scale.z > 0.0f;
    Refresh();
}

void Mesh::Refresh() {
    const auto count = static_cast<uint32_t>(_vertices.size());
    size_t kept = 0;
    for (size_t i = 0; i + 2 < _indices.size(); i += 3) {
        if (_indices[i] < count && _indices[i + 1] < count && _indices[i + 2] < count) {
            _indices[kept++] = _indices[i];
            _indices[kept++] = _indices[i + 1];
            _indices[kept++] = _indices[i + 2];
        }
    }
    _indices.resize(kept);

    if (_vertices.empty()) {
        _bounds = {};
    } else {
        Vector3 low = _vertices.front().position;
        Vector3 high = low;
        for (const MeshVertex& vertex : _vertices) {
            const Vector3& p = vertex.position;
            low = {MinOf(low.x, p.x), MinOf(low.y, p.y), MinOf(low.z, p.z)};
            high = {MaxOf(high.x, p.x), MaxOf(high.y, p.y), MaxOf(high.z, p.z)};
        }
        _bounds = {(low + high) * 0.5f, (high - low) * 0.5f};
    }
    ++_version;
}

} // namespace engine
