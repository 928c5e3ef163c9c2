/*
 * Declares a cache that maps Texture objects to GL handles, which it owns and hands out without
 * passing on ownership.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace engine {

class Texture;

// GPU copies of textures, like GlMeshCache. A missing texture draws as white.
class GlTextureCache {
public:
    GlTextureCache();
    ~GlTextureCache();
    GlTextureCache(const GlTextureCache&) = delete;
    GlTextureCache& operator=(const GlTextureCache&) = delete;

    unsigned int Get(const Texture* texture);
    unsigned int White() const { return _white; }
    void Sweep();

private:
    struct Entry {
        unsigned int handle = 0;
        uint32_t version = 0;
        // Weak, so the cache does not keep a texture alive, and an expired owner marks the copy
        // for Sweep to delete.
        std::weak_ptr<const Texture> owner;
    };
    static void Upload(const Texture& texture, Entry& entry);

    std::unordered_map<const Texture*, Entry> _entries;
    unsigned int _white = 0;
};

} // namespace engine
