/*
 * Resets a frame's draw lists and flags for reuse, and packs float colours into the 32-bit form
 * vertices carry.
 */
#include "engine/render/FramePacket.h"

#include "engine/core/Mathf.h"

#include <cmath>

namespace engine {

void FramePacket::Clear() {
    hasCamera = false;
    hasSun = false;
    shadows = false;
    instances.clear();
    opaqueBatches.clear();
    shadowBatches.clear();
    transparentBatches.clear();
    worldVertices.clear();
    worldBatches.clear();
    transparentOrder.clear();
    screenVertices.clear();
    screenBatches.clear();
}

uint32_t PackColor(const Color& color) {
    auto byte = [](float value) {
        return static_cast<uint32_t>(std::lround(Mathf::Clamp01(value) * 255.0f));
    };
    // Rounds to the nearest byte: 0.5 gives 127.5, stored as 128. Opaque red packs to 0xff0000ff.
    return byte(color.r) | (byte(color.g) << 8) | (byte(color.b) << 16) | (byte(color.a) << 24);
}

} // namespace engine
