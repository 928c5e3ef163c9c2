#pragma once

#include "engine/render/FrameBuilder.h"
#include "engine/render/FramePacket.h"
#include "engine/render/RenderBackend.h"

namespace engine {

// Draws the main camera's view of everything active through a backend. The host calls
// RenderFrame in the frame's render phase.
class SceneRenderer {
public:
    explicit SceneRenderer(RenderBackend& backend) : _backend(backend) {}

    void RenderFrame(const RenderViewport& viewport);
    const FramePacket& LastFrame() const { return _packet; }

private:
    RenderBackend& _backend;
    FrameBuilder _builder;
    FramePacket _packet;
};

} // namespace engine
