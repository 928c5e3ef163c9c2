/*
 * Fills RGBA pixel buffers in code and wraps them in textures. Checker and Stripes return a new
 * texture on each call, which the caller may adjust. SoftDot and White are made on first use and
 * then kept in a runtime service, so their settings must be complete before they are stored as
 * const.
 */
#include "engine/render/ProceduralTextures.h"

#include "engine/core/Mathf.h"
#include "engine/core/Runtime.h"
#include "engine/render/Texture.h"

#include <cmath>
#include <vector>

namespace engine {

namespace {

struct SharedTextures final : RuntimeService {
    std::shared_ptr<const Texture> softDot;
    std::shared_ptr<const Texture> white;
};

// Clamps first, so out-of-range colours saturate instead of wrapping around. 0.5 becomes 127.5 and
// rounds to 128.
uint8_t Byte(float value) {
    return static_cast<uint8_t>(std::lround(Mathf::Clamp01(value) * 255.0f));
}

// `at` is a byte offset, not a pixel number; the three bytes after it must also lie within the
// buffer.
void PutColor(std::vector<uint8_t>& pixels, size_t at, const Color& color) {
    pixels[at] = Byte(color.r);
    pixels[at + 1] = Byte(color.g);
    pixels[at + 2] = Byte(color.b);
    pixels[at + 3] = Byte(color.a);
}

} // namespace

std::shared_ptr<Texture> ProceduralTextures::Checker(int size, int cells, const Color& a, const Color& b) {
    const int side = std::max(2, size);
    // A size of 64 with 8 cells gives 8-pixel squares. Both limits keep the divisions here and in
    // the loop away from zero.
    const int cellSize = std::max(1, side / std::max(1, cells));
    std::vector<uint8_t> pixels(static_cast<size_t>(side * side * 4));
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            // Stepping one cell along either axis flips the parity. With 8-pixel cells, pixel (8,
            // 0) sums to 1 and takes b, while (8, 8) sums to 2 and takes a.
            const bool odd = ((x / cellSize) + (y / cellSize)) % 2 == 1;
            PutColor(pixels, static_cast<size_t>((y * side + x) * 4), odd ? b : a);
        }
    }
    auto texture = std::make_shared<Texture>(side, side, TextureFormat::Rgba8, std::move(pixels));
    // Nearest filtering keeps the squares' edges hard when the texture is magnified.
    texture->SetFilter(TextureFilter::Nearest);
    return texture;
}

std::shared_ptr<Texture> ProceduralTextures::Stripes(int size, int bands, const Color& a, const Color& b) {
    const int side = std::max(2, size);
    // Each band is a pair of stripes, hence the doubling: size 64 with 4 bands gives stripes 8
    // rows high, starting with colour a.
    const int bandSize = std::max(1, side / std::max(1, bands * 2));
    std::vector<uint8_t> pixels(static_cast<size_t>(side * side * 4));
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            PutColor(pixels, static_cast<size_t>((y * side + x) * 4), (y / bandSize) % 2 == 1 ? b : a);
        }
    }
    return std::make_shared<Texture>(side, side, TextureFormat::Rgba8, std::move(pixels));
}

std::shared_ptr<const Texture> ProceduralTextures::SoftDot() {
    SharedTextures& shared = Runtime::Get().Service<SharedTextures>();
    if (!shared.softDot) {
        const int side = 32;
        std::vector<uint8_t> pixels(static_cast<size_t>(side * side * 4));
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) {
                // The half-pixel offset samples pixel centres, which keeps the dot symmetric:
                // columns 15 and 16 land at -0.03125 and 0.03125.
                const float dx = (static_cast<float>(x) + 0.5f) / side * 2.0f - 1.0f;
                const float dy = (static_cast<float>(y) + 0.5f) / side * 2.0f - 1.0f;
                const float distance = std::sqrt(dx * dx + dy * dy);
                // Alpha is full out to a distance of 0.6 and reaches 0 at 1. Squaring softens the
                // fall: at 0.8 the ramp is 0.5 and the stored alpha 0.25.
                const float alpha = Mathf::Clamp01((1.0f - distance) * 2.5f);
                PutColor(pixels, static_cast<size_t>((y * side + x) * 4), {1.0f, 1.0f, 1.0f, alpha * alpha});
            }
        }
        auto texture = std::make_shared<Texture>(side, side, TextureFormat::Rgba8, std::move(pixels));
        // Clamping stops filtering at the border from blending in the opposite edge.
        texture->SetWrap(TextureWrap::Clamp);
        shared.softDot = std::move(texture);
    }
    return shared.softDot;
}

std::shared_ptr<const Texture> ProceduralTextures::White() {
    SharedTextures& shared = Runtime::Get().Service<SharedTextures>();
    if (!shared.white) {
        // The parentheses matter: they make four bytes of 255, where braces would make two bytes,
        // 4 and 255.
        auto texture = std::make_shared<Texture>(1, 1, TextureFormat::Rgba8, std::vector<uint8_t>(4, 255));
        texture->SetMipmaps(false);
        shared.white = std::move(texture);
    }
    return shared.white;
}

} // namespace engine
