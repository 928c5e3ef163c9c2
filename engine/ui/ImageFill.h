#pragma once

#include <cstdint>

namespace engine::ui {

enum class ImageType : uint8_t {
    Simple, // the whole picture
    Filled, // a part of it, by fill method and amount
};

enum class FillMethod : uint8_t {
    Horizontal, // origin 0 fills from the left, 1 from the right
    Vertical,   // origin 0 from the bottom, 1 from the top
    Radial360,  // a sweep around the centre starting at origin 0 bottom, 1 right, 2 top, 3 left
};

struct ImageFill {
    ImageType type = ImageType::Simple;
    FillMethod method = FillMethod::Horizontal;
    int origin = 0;
    bool clockwise = true; // radial sweeps only
    float amount = 1.0f;   // 0 shows nothing, 1 everything
};

} // namespace engine::ui
