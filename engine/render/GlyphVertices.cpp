/*
 * Places each glyph's rectangle on a plane in space and pairs its corners with the font's atlas
 * coordinates, giving a plain triangle list without indices.
 */
#include "engine/render/GlyphVertices.h"

#include "engine/render/Font.h"

namespace engine {

// The caller provides room for VertexCount(quads) vertices at out; no quads means nothing is
// written.
void GlyphVertices::Write(const Font& font, const std::vector<GlyphQuad>& quads, const Vector3& origin,
                          const Vector3& right, const Vector3& up, uint32_t color, DynamicVertex* out) {
    for (const GlyphQuad& quad : quads) {
        const GlyphInfo& glyph = font.Glyph(quad.codepoint);
        const Vector3 p00 = origin + right * quad.x0 + up * quad.y0;
        const Vector3 p10 = origin + right * quad.x1 + up * quad.y0;
        const Vector3 p11 = origin + right * quad.x1 + up * quad.y1;
        const Vector3 p01 = origin + right * quad.x0 + up * quad.y1;
        const DynamicVertex a{p00, {glyph.u0, glyph.v0}, color};
        const DynamicVertex b{p10, {glyph.u1, glyph.v0}, color};
        const DynamicVertex c{p11, {glyph.u1, glyph.v1}, color};
        const DynamicVertex d{p01, {glyph.u0, glyph.v1}, color};
        // Triangles a-b-c and a-c-d share the diagonal from a to c and wind the same way.
        out[0] = a;
        out[1] = b;
        out[2] = c;
        out[3] = a;
        out[4] = c;
        out[5] = d;
        out += 6;
    }
}

} // namespace engine
