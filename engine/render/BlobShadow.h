#pragma once

#include "engine/render/Renderer.h"

namespace engine {

template <typename T>
class TypeBuilder;

// A soft dark disc on the ground under its object, drawn only on frames without the sun's shadow
// map (when RenderQuality has traded the map away for frame time), so characters never float.
class BlobShadow final : public Renderer {
public:
    float Radius() const { return _radius; }
    void SetRadius(float radius) { _radius = radius > 0.0f ? radius : 0.0f; }
    float Opacity() const { return _opacity; }
    void SetOpacity(float opacity);

    void Collect(FrameBuilder& frame) const override;

    static void Declare(TypeBuilder<BlobShadow>& type);

private:
    float _radius = 0.45f;
    float _opacity = 0.45f;
    float _lift = 0.06f; // above the ground and the road on it, so the disc never fights them for depth
};

} // namespace engine
