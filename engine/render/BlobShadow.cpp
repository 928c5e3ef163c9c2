/*
 * Draws a soft black disc under an object as a flat, textured quad in the frame's sorted world
 * triangles. Collect runs for each frame and gives up early when the shadow map is in use, the
 * disc would be invisible or it lies out of view. The three tunable values are registered as data
 * fields.
 */
#include "engine/render/BlobShadow.h"

#include "engine/core/Transform.h"
#include "engine/data/TypeBuilder.h"
#include "engine/render/FrameBuilder.h"
#include "engine/render/ProceduralTextures.h"

#include <algorithm>

namespace engine {

void BlobShadow::Declare(TypeBuilder<BlobShadow>& type) {
    type.Field("radius", &BlobShadow::_radius)
        .Field("opacity", &BlobShadow::_opacity)
        .Field("lift", &BlobShadow::_lift);
}

void BlobShadow::SetOpacity(float opacity) {
    _opacity = std::clamp(opacity, 0.0f, 1.0f);
}

void BlobShadow::Collect(FrameBuilder& frame) const {
    if (frame.MapShadows() || _radius <= 0.0f || _opacity <= 0.0f) {
        return;
    }
    Vector3 center = GetTransform().Position();
    // Raised along world y, and the corners below are laid out in world x and z, so the disc stays
    // level however the object is turned.
    center.y += _lift;
    if (!frame.InView(center, _radius)) {
        return;
    }
    // Drawn before what stands on it: a disc sorts as if it were a little further away.
    DynamicVertex* out = frame.AddWorldTriangles(6, DynamicKind::Sprite, ProceduralTextures::SoftDot().get(),
                                                 BlendMode::Alpha, center + frame.CameraForward() * _radius);
    // The frame may refuse the vertices, so nothing is written before this check.
    if (out == nullptr) {
        return;
    }
    const uint32_t color = PackColor({0.0f, 0.0f, 0.0f, _opacity});
    const Vector3 a = center + Vector3{-_radius, 0.0f, -_radius};
    const Vector3 b = center + Vector3{_radius, 0.0f, -_radius};
    const Vector3 c = center + Vector3{_radius, 0.0f, _radius};
    const Vector3 d = center + Vector3{-_radius, 0.0f, _radius};
    // Two triangles, a-b-c and a-c-d, share the diagonal a-c; all six vertices granted above must
    // be filled.
    out[0] = {a, {0.0f, 0.0f}, color};
    out[1] = {b, {1.0f, 0.0f}, color};
    out[2] = {c, {1.0f, 1.0f}, color};
    out[3] = {a, {0.0f, 0.0f}, color};
    out[4] = {c, {1.0f, 1.0f}, color};
    out[5] = {d, {0.0f, 1.0f}, color};
}

} // namespace engine
