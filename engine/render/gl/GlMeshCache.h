#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace engine {

class Mesh;

// GPU copies of meshes, made on first draw and refreshed when a mesh's version changes. A copy
// is freed by Sweep once its mesh is gone.
class GlMeshCache {
public:
    struct Entry {
        unsigned int vertexArray = 0;
        unsigned int vertexBuffer = 0;
        unsigned int indexBuffer = 0;
        int indexCount = 0;
        uint32_t version = 0;
        std::weak_ptr<const Mesh> owner;
    };

    GlMeshCache() = default;
    ~GlMeshCache();
    GlMeshCache(const GlMeshCache&) = delete;
    GlMeshCache& operator=(const GlMeshCache&) = delete;

    // nullptr for a mesh that no shared_ptr owns (its lifetime cannot be followed).
    const Entry* Get(const Mesh& mesh);
    void Sweep();
    size_t Size() const { return _entries.size(); }

private:
    static void Release(Entry& entry);
    static void Upload(const Mesh& mesh, Entry& entry);

    std::unordered_map<const Mesh*, Entry> _entries;
};

} // namespace engine
