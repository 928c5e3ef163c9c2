#pragma once

namespace engine {

struct FramePacket;

// Where a frame lands: the whole drawable (cleared to black) and the game area inside it.
struct RenderViewport {
    int targetWidth = 1;
    int targetHeight = 1;
    int x = 0; // the game area, from the bottom-left of the target
    int y = 0;
    int width = 1;
    int height = 1;
};

// Draws built frames. The OpenGL backend is the only one; headless runs have none at all.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual void Render(const FramePacket& packet, const RenderViewport& viewport) = 0;
};

} // namespace engine
