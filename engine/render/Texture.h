#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

enum class TextureFormat { R8, Rgba8 };
enum class TextureFilter { Nearest, Linear };
enum class TextureWrap { Repeat, Clamp };

// Pixels kept on the CPU; the GPU copy follows Version(). Rows run bottom to top.
class Texture : public std::enable_shared_from_this<Texture> {
public:
    // Pixel data of the wrong size is replaced by opaque white (a safe, visible fallback).
    Texture(int width, int height, TextureFormat format, std::vector<uint8_t> pixels);

    int Width() const { return _width; }
    int Height() const { return _height; }
    TextureFormat Format() const { return _format; }
    const std::vector<uint8_t>& Pixels() const { return _pixels; }
    void SetPixels(std::vector<uint8_t> pixels);
    int BytesPerPixel() const { return _format == TextureFormat::R8 ? 1 : 4; }

    TextureFilter Filter() const { return _filter; }
    void SetFilter(TextureFilter filter);
    TextureWrap Wrap() const { return _wrap; }
    void SetWrap(TextureWrap wrap);
    bool Mipmaps() const { return _mipmaps; }
    void SetMipmaps(bool mipmaps);

    uint32_t Version() const { return _version; }

private:
    int _width;
    int _height;
    TextureFormat _format;
    std::vector<uint8_t> _pixels;
    TextureFilter _filter = TextureFilter::Linear;
    TextureWrap _wrap = TextureWrap::Repeat;
    bool _mipmaps = true;
    uint32_t _version = 1;
};

} // namespace engine
