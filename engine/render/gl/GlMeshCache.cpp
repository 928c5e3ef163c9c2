/*
 * Keeps one vertex array with its vertex and index buffers per mesh address, and hands it out
 * ready for instanced drawing. Get uploads on first use and again when the mesh's version differs
 * from the stored one; Sweep and the destructor free the GL objects. Since addresses can be
 * reused, every entry also holds a weak pointer that tells whether the mesh behind the address is
 * still the same one. All calls except Size need the GL context that made the objects.
 */
#include "engine/render/gl/GlMeshCache.h"

#include "engine/render/Mesh.h"
#include "engine/render/gl/GlApi.h"

#include <cstddef>

namespace engine {

GlMeshCache::~GlMeshCache() {
    for (auto& [mesh, entry] : _entries) {
        Release(entry);
    }
}

void GlMeshCache::Release(Entry& entry) {
    glDeleteVertexArrays(1, &entry.vertexArray);
    glDeleteBuffers(1, &entry.vertexBuffer);
    glDeleteBuffers(1, &entry.indexBuffer);
    // Zeroed names make Upload generate fresh objects, and deleting them again would do nothing.
    entry = {};
}

void GlMeshCache::Upload(const Mesh& mesh, Entry& entry) {
    if (entry.vertexArray == 0) {
        glGenVertexArrays(1, &entry.vertexArray);
        glGenBuffers(1, &entry.vertexBuffer);
        glGenBuffers(1, &entry.indexBuffer);
    }
    glBindVertexArray(entry.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, entry.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.Vertices().size() * sizeof(MeshVertex)),
                 mesh.Vertices().data(), GL_STATIC_DRAW);
    // The index buffer binding is stored in the bound vertex array, so this must come after
    // glBindVertexArray.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, entry.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.Indices().size() * sizeof(uint32_t)),
                 mesh.Indices().data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(MeshVertex, uv)));
    // Per-instance attributes; their buffer and offsets are set for each draw.
    for (GLuint location = 3; location <= 8; ++location) {
        glEnableVertexAttribArray(location);
        // A divisor of 1 advances these attributes once per instance instead of once per vertex.
        glVertexAttribDivisor(location, 1);
    }
    // Unbinding keeps a later index buffer bind from altering this mesh's vertex array.
    glBindVertexArray(0);
    entry.indexCount = static_cast<int>(mesh.Indices().size());
    entry.version = mesh.Version();
}

const GlMeshCache::Entry* GlMeshCache::Get(const Mesh& mesh) {
    auto it = _entries.find(&mesh);
    if (it != _entries.end()) {
        Entry& entry = it->second;
        const std::shared_ptr<const Mesh> owner = entry.owner.lock();
        // A dead owner locks to null and also lands here. The version alone would not do, as a new
        // mesh at the old address may carry the same number.
        if (owner.get() != &mesh) {
            // The address was reused by a new mesh: start over.
            Release(entry);
            entry.owner = mesh.weak_from_this();
            if (entry.owner.expired()) {
                _entries.erase(it);
                return nullptr;
            }
            Upload(mesh, entry);
        } else if (entry.version != mesh.Version()) {
            Upload(mesh, entry);
        }
        return &entry;
    }
    std::weak_ptr<const Mesh> owner = mesh.weak_from_this();
    if (owner.expired()) {
        return nullptr;
    }
    Entry& entry = _entries[&mesh];
    entry.owner = std::move(owner);
    Upload(mesh, entry);
    // References into an unordered_map survive rehashing, so the pointer holds until the entry is
    // erased.
    return &entry;
}

void GlMeshCache::Sweep() {
    for (auto it = _entries.begin(); it != _entries.end();) {
        if (it->second.owner.expired()) {
            // The GL names must be deleted before the erase, because Entry has no destructor of
            // its own to do it.
            Release(it->second);
            it = _entries.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace engine
