/*
 * Draws a shadow as a solid core with a band around it that fades to nothing, both built from
 * RoundedRect outlines. Draw shifts the element's rectangle, derives an inner and an outer outline
 * from it and joins them point by point. When CoreHidden finds that the element's image will cover
 * the core, only the band is added. RememberContent and ContentChanged compare the inputs of the
 * last drawing with the current ones.
 */
#include "engine/ui/Shadow.h"

#include "engine/ui/UiFieldDeclarations.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/FramePacket.h"
#include "engine/ui/Image.h"
#include "engine/ui/RoundedRect.h"
#include "engine/ui/UiDrawList.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

// The header writes the outline's point count as plain numbers; these checks tie them to
// RoundedRect. Each outline point takes one core triangle and two band triangles, 9 vertices.
static_assert(Shadow::VertexCount == 9 * RoundedRect::RimPoints);
static_assert(Shadow::BandVertexCount == 6 * RoundedRect::RimPoints);

Shadow::Shadow() {
    color = {0.0f, 0.0f, 0.0f, 0.35f};
    raycastTarget = false;
}

bool Shadow::HitTest(Vector2, const Rect&) const {
    return false;
}

float Shadow::Radius() const {
    if (!(cornerRadius < 0.0f)) {
        return cornerRadius;
    }
    const Image* image = GetGameObject().GetComponent<Image>();
    return image != nullptr ? image->cornerRadius : 0.0f;
}

void Shadow::RememberContent() {
    _drawnOffset = offset;
    _drawnSoftness = softness;
    // The resolved radius is stored, so a change to the Image's radius counts as changed content
    // too.
    _drawnRadius = Radius();
}

bool Shadow::ContentChanged() const {
    return offset != _drawnOffset || softness != _drawnSoftness || Radius() != _drawnRadius;
}

float Shadow::Softness() const {
    return std::isfinite(softness) ? std::max(softness, 0.0f) : 0.0f;
}

bool Shadow::CoreHidden(const Rect& rect, float alpha) const {
    const Image* image = GetGameObject().GetComponent<Image>();
    // A sprite, another image type or partial opacity could let the core show through, and a
    // radius set on the shadow itself need not match the image's.
    if (image == nullptr || !image->Enabled() || image->GetSprite() != nullptr ||
        image->type != ImageType::Simple || !image->Opaque(alpha) || !(cornerRadius < 0.0f)) {
        return false;
    }
    // The core is the image's rounded rectangle moved by the offset and shrunk by half the
    // softness on every side, its corners' radius by as much (both held within the shorter side
    // alike): it stays inside the image while the offset is shorter than that, less the most a
    // corner's polygon cuts inside its arc and a pixel to spare.
    const float radius = RoundedRect::ClampRadius(rect, image->cornerRadius);
    const float inset = Softness() * 0.5f;
    // Below the inset, the core's corner radius stops at 0 instead of shrinking by as much, and
    // the reasoning above no longer holds.
    if (radius < inset || !std::isfinite(offset.x) || !std::isfinite(offset.y)) {
        return false;
    }
    // With the default offset and softness and a radius of 20, 10 + 0.2 + 1 is within 12, so the
    // core is left out.
    return offset.Magnitude() + 0.01f * radius + 1.0f <= inset;
}

void Shadow::Draw(UiDrawList& list, const Rect& rect, float alpha) const {
    const float radius = Radius();
    const float soft = Softness();
    const Rect moved{rect.min + offset, rect.max + offset};
    // Solid inside, fading to nothing across the blur band around the moved outline.
    const Vector2 half{soft * 0.5f, soft * 0.5f};
    Rect core{moved.min + half, moved.max - half};
    // Softness wider than the element would turn the core inside out; it shrinks to a point and
    // the whole shadow fades from there.
    if (core.Width() < 0.0f || core.Height() < 0.0f) {
        core = {moved.Center(), moved.Center()};
    }
    const Rect outer{moved.min - half, moved.max + half};
    Vector2 inner[RoundedRect::RimPoints];
    Vector2 rim[RoundedRect::RimPoints];
    // Radius 20 and softness 24 give corner radii of 8 and 32 around the same centres, so the band
    // is equally wide around the corners.
    RoundedRect::Rim(core, std::max(radius - soft * 0.5f, 0.0f), inner);
    RoundedRect::Rim(outer, radius + soft * 0.5f, rim);

    const bool coreHidden = CoreHidden(rect, alpha);
    // The count asked for must match what the loop writes, so both follow coreHidden.
    DynamicVertex* out =
        list.AddTriangles(coreHidden ? BandVertexCount : VertexCount, DynamicKind::Sprite, nullptr);
    if (out == nullptr) {
        return;
    }
    const Matrix4x4& toScreen = GetTransform().LocalToWorldMatrix();
    const uint32_t solid = DrawColor(alpha);
    // Only the top byte is cleared; the colour stays the same across the fade.
    const uint32_t clear = solid & 0x00ffffffu;
    const auto vertex = [&](Vector2 p, uint32_t packed) {
        const Vector3 screen = toScreen.MultiplyPoint3x4({p.x, p.y, 0.0f});
        return DynamicVertex{{screen.x, screen.y, 0.0f}, {0.5f, 0.5f}, packed};
    };
    const Vector2 centre = core.Center();
    int at = 0;
    for (int i = 0; i < RoundedRect::RimPoints; ++i) {
        const int next = (i + 1) % RoundedRect::RimPoints;
        if (!coreHidden) {
            out[at++] = vertex(centre, solid);
            out[at++] = vertex(inner[i], solid);
            out[at++] = vertex(inner[next], solid);
        }
        // Two triangles fill the band between this outline point and the next.
        out[at++] = vertex(inner[i], solid);
        out[at++] = vertex(rim[i], clear);
        out[at++] = vertex(rim[next], clear);
        out[at++] = vertex(inner[i], solid);
        out[at++] = vertex(rim[next], clear);
        out[at++] = vertex(inner[next], solid);
    }
}

void Shadow::Declare(TypeBuilder<Shadow>& type) {
    DeclareGraphicFields(type);
    type.Field("offset", &Shadow::offset)
        .Field("softness", &Shadow::softness)
        .Field("cornerRadius", &Shadow::cornerRadius);
}

} // namespace engine::ui
