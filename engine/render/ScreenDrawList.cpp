/*
 * Records rectangles and text as commands during a frame, then turns them into screen triangles in
 * the same order when Collect runs. The first add of a new frame clears the old commands, and
 * Collect ignores a list left over from an earlier frame. Adding and collecting must therefore
 * happen under the same frame count.
 */
#include "engine/render/ScreenDrawList.h"

#include "engine/core/Time.h"
#include "engine/render/Font.h"
#include "engine/render/FrameBuilder.h"
#include "engine/render/GlyphVertices.h"
#include "engine/render/Texture.h"

namespace engine {

ScreenDrawList& ScreenDrawList::Current() {
    return Runtime::Get().Service<ScreenDrawList>();
}

ScreenDrawList::ScreenDrawList() {
    _commands.reserve(128);
    _text.reserve(1024);
    _quads.reserve(256);
}

// Each add calls this before anything else. Clearing later would throw away the new command, or
// leave its text offset pointing into erased characters.
void ScreenDrawList::StartFrameIfNew() {
    const uint64_t frame = Time::FrameCount();
    if (frame != _frame) {
        _commands.clear();
        _text.clear();
        _frame = frame;
    }
}

int ScreenDrawList::CommandCount() const {
    // Stale commands can still be stored when nothing was added this frame, so they are counted as
    // 0.
    return Current(Time::FrameCount()) ? static_cast<int>(_commands.size()) : 0;
}

void ScreenDrawList::AddRect(Vector2 position, Vector2 size, const Color& color,
                             std::shared_ptr<const Texture> texture, Vector2 uvMin, Vector2 uvMax) {
    StartFrameIfNew();
    Command command;
    command.position = position;
    command.size = size;
    command.uvMin = uvMin;
    command.uvMax = uvMax;
    command.color = color;
    // The command shares ownership, which keeps the texture alive while the list holds it; Collect
    // passes on only a raw pointer.
    command.texture = std::move(texture);
    _commands.push_back(std::move(command));
}

void ScreenDrawList::AddText(std::string_view text, Vector2 position, const TextStyle& style,
                             const Color& color) {
    StartFrameIfNew();
    Command command;
    command.isText = true;
    command.position = position;
    command.color = color;
    // Text is stored as an offset and length because the shared buffer may move as it grows.
    // Adding "Score" and then "12" records 0 and 5, then 5 and 2. The offset must be read before
    // the append.
    command.textBegin = _text.size();
    command.textLength = text.size();
    command.style = style;
    _text.append(text);
    _commands.push_back(std::move(command));
}

void ScreenDrawList::Collect(FrameBuilder& frame) const {
    if (!Current(Time::FrameCount())) {
        return;
    }
    const Font* font = nullptr;
    for (const Command& command : _commands) {
        if (!command.isText) {
            DynamicVertex* out =
                frame.AddScreenTriangles(6, DynamicKind::Sprite, command.texture.get(), BlendMode::Alpha);
            // No space was handed out for this rectangle, so it is skipped and the later commands
            // still get their turn.
            if (out == nullptr) {
                continue;
            }
            const uint32_t color = PackColor(command.color);
            const Vector2 low = command.position;
            const Vector2 high = command.position + command.size;
            const DynamicVertex a{{low.x, low.y, 0.0f}, {command.uvMin.x, command.uvMin.y}, color};
            const DynamicVertex b{{high.x, low.y, 0.0f}, {command.uvMax.x, command.uvMin.y}, color};
            const DynamicVertex c{{high.x, high.y, 0.0f}, {command.uvMax.x, command.uvMax.y}, color};
            const DynamicVertex d{{low.x, high.y, 0.0f}, {command.uvMin.x, command.uvMax.y}, color};
            // Two triangles, a-b-c and a-c-d, share the diagonal from the low corner to the high
            // one.
            out[0] = a;
            out[1] = b;
            out[2] = c;
            out[3] = a;
            out[4] = c;
            out[5] = d;
            continue;
        }
        // The font is looked up at the first text command, so a list of rectangles needs none.
        if (font == nullptr) {
            font = Font::Default();
            if (font == nullptr) {
                return;
            }
        }
        // _quads is scratch space reused between commands; its glyphs must be written out before
        // the next text is laid out.
        TextLayout::Build(*font, std::string_view(_text).substr(command.textBegin, command.textLength),
                          command.style, _quads);
        DynamicVertex* out = frame.AddScreenTriangles(GlyphVertices::VertexCount(_quads), DynamicKind::Text,
                                                      font->Atlas().get(), BlendMode::Alpha);
        if (out != nullptr) {
            GlyphVertices::Write(*font, _quads, {command.position.x, command.position.y, 0.0f},
                                 Vector3::Right(), Vector3::Up(), PackColor(command.color), out);
        }
    }
}

} // namespace engine
