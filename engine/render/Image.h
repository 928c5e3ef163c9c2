#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct Pixel {
    uint8_t r = 0, g = 0, b = 0, a = 255;
    bool operator==(const Pixel&) const = default;
};

// RGBA pixels with rows from top to bottom, as image files store them.
class Image {
public:
    Image() = default;
    Image(int width, int height);

    int Width() const { return _width; }
    int Height() const { return _height; }
    bool Empty() const { return _pixels.empty(); }
    std::vector<uint8_t>& Bytes() { return _pixels; }
    const std::vector<uint8_t>& Bytes() const { return _pixels; }
    // (0, 0) is the top-left pixel; outside the image reads as transparent black.
    Pixel At(int x, int y) const;
    void Set(int x, int y, Pixel pixel);
    void FlipRows();

    // False (with nothing written) when the file cannot be written.
    bool SavePng(const std::string& path) const;
    static std::optional<Image> LoadPng(const std::string& path);

private:
    int _width = 0;
    int _height = 0;
    std::vector<uint8_t> _pixels;
};

} // namespace engine
