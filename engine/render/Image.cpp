/*
 * Holds an image as one tightly packed byte array and moves it to and from PNG files through stb.
 * Pixel access and row flipping both rely on the array being exactly width * height * 4 bytes
 * long, which the constructor sets up and loading reuses.
 */
#include "engine/render/Image.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <algorithm>

namespace engine {

// Negative sizes become 0, giving an empty image. The pixel count reads the clamped members, so
// they must stay declared before _pixels.
Image::Image(int width, int height)
    : _width(std::max(0, width)), _height(std::max(0, height)),
      _pixels(static_cast<size_t>(_width) * static_cast<size_t>(_height) * 4, 0) {}

Pixel Image::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) {
        return {0, 0, 0, 0};
    }
    // Widened before multiplying so large images don't overflow int. With width 4, pixel (1, 2)
    // starts at byte (2 * 4 + 1) * 4 = 36.
    const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(_width) + static_cast<size_t>(x)) * 4;
    return {_pixels[at], _pixels[at + 1], _pixels[at + 2], _pixels[at + 3]};
}

void Image::Set(int x, int y, Pixel pixel) {
    if (x < 0 || y < 0 || x >= _width || y >= _height) {
        return;
    }
    const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(_width) + static_cast<size_t>(x)) * 4;
    _pixels[at] = pixel.r;
    _pixels[at + 1] = pixel.g;
    _pixels[at + 2] = pixel.b;
    _pixels[at + 3] = pixel.a;
}

void Image::FlipRows() {
    const size_t stride = static_cast<size_t>(_width) * 4;
    // The two rows meet in the middle: with three rows, 0 and 2 swap and row 1 stays.
    for (int top = 0, bottom = _height - 1; top < bottom; ++top, --bottom) {
        std::swap_ranges(_pixels.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(top) * stride),
                         _pixels.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(top + 1) * stride),
                         _pixels.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(bottom) * stride));
    }
}

bool Image::SavePng(const std::string& path) const {
    if (Empty()) {
        return false;
    }
    return stbi_write_png(path.c_str(), _width, _height, 4, _pixels.data(), _width * 4) != 0;
}

std::optional<Image> Image::LoadPng(const std::string& path) {
    int width = 0;
    int height = 0;
    int channels = 0;
    // The final 4 makes stb expand every file to RGBA, whatever channel count it reports.
    unsigned char* data = stbi_load(path.c_str(), &width, &height, &channels, 4);
    if (data == nullptr) {
        return std::nullopt;
    }
    Image image(width, height);
    std::copy(data, data + static_cast<size_t>(width) * static_cast<size_t>(height) * 4,
              image._pixels.begin());
    stbi_image_free(data);
    return image;
}

} // namespace engine
