/*
 * Keeps a pixel buffer whose length always matches width * height * bytes per pixel, and raises
 * the version on every later change to pixels or sampling settings so that a stale GPU copy can be
 * noticed.
 */
#include "engine/render/Texture.h"

#include <algorithm>

namespace engine {

Texture::Texture(int width, int height, TextureFormat format, std::vector<uint8_t> pixels)
    : _width(std::max(1, width)), _height(std::max(1, height)), _format(format) {
    SetPixels(std::move(pixels));
    // SetPixels has just raised the version to 2; a new texture starts at 1.
    _version = 1;
}

void Texture::SetPixels(std::vector<uint8_t> pixels) {
    const size_t expected =
        static_cast<size_t>(_width) * static_cast<size_t>(_height) * static_cast<size_t>(BytesPerPixel());
    if (pixels.size() != expected) {
        pixels.assign(expected, 255);
    }
    _pixels = std::move(pixels);
    ++_version;
}

void Texture::SetFilter(TextureFilter filter) {
    _filter = filter;
    ++_version;
}

void Texture::SetWrap(TextureWrap wrap) {
    _wrap = wrap;
    ++_version;
}

void Texture::SetMipmaps(bool mipmaps) {
    _mipmaps = mipmaps;
    ++_version;
}

} // namespace engine
