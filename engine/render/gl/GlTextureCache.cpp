/*
 * Keeps one GL texture for each live Texture it is asked for, keyed by address, and uploads the
 * pixels again when the version changes. Get looks up the entry, checks its owner and calls Upload
 * when needed; Sweep frees the copies whose owners are gone. The GL context must be current
 * throughout, for the destructor too.
 */
#include "engine/render/gl/GlTextureCache.h"

#include "engine/render/Texture.h"
#include "engine/render/gl/GlApi.h"

namespace engine {

GlTextureCache::GlTextureCache() {
    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &_white);
    glBindTexture(GL_TEXTURE_2D, _white);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // The default minifying filter expects mipmaps, and without them this one-level texture would
    // be incomplete and not sample as white.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

GlTextureCache::~GlTextureCache() {
    for (auto& [texture, entry] : _entries) {
        glDeleteTextures(1, &entry.handle);
    }
    glDeleteTextures(1, &_white);
}

void GlTextureCache::Upload(const Texture& texture, Entry& entry) {
    if (entry.handle == 0) {
        glGenTextures(1, &entry.handle);
    }
    glBindTexture(GL_TEXTURE_2D, entry.handle);
    // Rows are tightly packed: an R8 row 5 pixels wide is 5 bytes, where the default alignment of
    // 4 would make GL step 8.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const bool single = texture.Format() == TextureFormat::R8;
    glTexImage2D(GL_TEXTURE_2D, 0, single ? GL_R8 : GL_RGBA8, texture.Width(), texture.Height(), 0,
                 single ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE, texture.Pixels().data());
    const bool linear = texture.Filter() == TextureFilter::Linear;
    const GLint wrap = texture.Wrap() == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    GLint minFilter = linear ? GL_LINEAR : GL_NEAREST;
    if (texture.Mipmaps()) {
        glGenerateMipmap(GL_TEXTURE_2D);
        minFilter = linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST;
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, linear ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    entry.version = texture.Version();
}

unsigned int GlTextureCache::Get(const Texture* texture) {
    if (texture == nullptr) {
        return _white;
    }
    auto it = _entries.find(texture);
    if (it != _entries.end()) {
        Entry& entry = it->second;
        // A new texture can be allocated at a dead one's address, so the key alone proves nothing;
        // the handle is reused and the pixels uploaded afresh.
        if (entry.owner.lock().get() != texture) {
            entry.owner = texture->weak_from_this();
            if (entry.owner.expired()) {
                glDeleteTextures(1, &entry.handle);
                _entries.erase(it);
                return _white;
            }
            Upload(*texture, entry);
        } else if (entry.version != texture->Version()) {
            Upload(*texture, entry);
        }
        return entry.handle;
    }
    // Only a texture held by a shared_ptr can be cached, since its expiry is how stale entries are
    // found; others draw white.
    std::weak_ptr<const Texture> owner = texture->weak_from_this();
    if (owner.expired()) {
        return _white;
    }
    Entry& entry = _entries[texture];
    entry.owner = std::move(owner);
    Upload(*texture, entry);
    return entry.handle;
}

void GlTextureCache::Sweep() {
    for (auto it = _entries.begin(); it != _entries.end();) {
        if (it->second.owner.expired()) {
            glDeleteTextures(1, &it->second.handle);
            it = _entries.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace engine
