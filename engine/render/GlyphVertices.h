#pragma once

#include "engine/core/Vector3.h"
#include "engine/render/FramePacket.h"
#include "engine/render/TextLayout.h"

#include <cstdint>
#include <vector>

namespace engine {

class Font;

// Turns laid-out glyphs into triangles (six vertices a glyph) on a plane given by an origin
// and its right and up directions. The font's atlas must be baked.
class GlyphVertices {
public:
    static int VertexCount(const std::vector<GlyphQuad>& quads) { return static_cast<int>(quads.size()) * 6; }
    static void Write(const Font& font, const std::vector<GlyphQuad>& quads, const Vector3& origin,
                      const Vector3& right, const Vector3& up, uint32_t color, DynamicVertex* out);
};

} // namespace engine
