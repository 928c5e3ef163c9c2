#pragma once

#include "engine/core/Color.h"

#include <memory>

namespace engine {

class Texture;

// Small generated textures for a low-poly look without image files.
class ProceduralTextures {
public:
    // `cells` x `cells` squares alternating between the two colours.
    static std::shared_ptr<Texture> Checker(int size, int cells, const Color& a, const Color& b);
    // Bands across v (rows), `bands` of each colour: a conveyor belt's treads.
    static std::shared_ptr<Texture> Stripes(int size, int bands, const Color& a, const Color& b);
    // A white disc fading to transparent at its rim: the default particle sprite (shared).
    static std::shared_ptr<const Texture> SoftDot();
    // One opaque white pixel (shared).
    static std::shared_ptr<const Texture> White();
};

} // namespace engine
