#pragma once

#include "engine/render/RenderBackend.h"

#include <memory>
#include <string>

namespace engine {

// The OpenGL 3.3 core / WebGL2 backend: instanced lit meshes with a soft sun shadow and fog,
// blended meshes, particles, trails and text sorted back to front, then screen text on top.
// Construct and use it only while a GL context is current.
class GlRenderer final : public RenderBackend {
public:
    GlRenderer();
    ~GlRenderer() override;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // False when the shaders did not build (the log says why); Render then only clears.
    bool Ready() const;
    // Draws into the framebuffer bound when called.
    void Render(const FramePacket& packet, const RenderViewport& viewport) override;
    int DrawCallsLastFrame() const;

    // "OpenGL <version> (<renderer>)" of the current context.
    static std::string Describe();

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

} // namespace engine
