#pragma once

#include "engine/core/Color.h"
#include "engine/core/Runtime.h"
#include "engine/core/Vector2.h"
#include "engine/render/TextLayout.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class FrameBuilder;
class Texture;

// Rectangles and text drawn over the scene for one frame, in screen pixels (origin bottom-left),
// in the order they were added. For interface code that draws every frame; what was added in an
// earlier frame is forgotten.
class ScreenDrawList final : public RuntimeService {
public:
    static ScreenDrawList& Current();

    ScreenDrawList();

    void AddRect(Vector2 position, Vector2 size, const Color& color,
                 std::shared_ptr<const Texture> texture = nullptr, Vector2 uvMin = Vector2::Zero(),
                 Vector2 uvMax = Vector2::One());
    // `position` is the text's anchor point.
    void AddText(std::string_view text, Vector2 position, const TextStyle& style, const Color& color);
    int CommandCount() const;

    void Collect(FrameBuilder& frame) const;

private:
    struct Command {
        bool isText = false;
        Vector2 position;
        Vector2 size;
        Vector2 uvMin;
        Vector2 uvMax;
        Color color;
        std::shared_ptr<const Texture> texture;
        size_t textBegin = 0;
        size_t textLength = 0;
        TextStyle style;
    };
    void StartFrameIfNew();
    bool Current(uint64_t frame) const { return frame == _frame; }

    std::vector<Command> _commands;
    std::string _text;
    uint64_t _frame = 0;
    mutable std::vector<GlyphQuad> _quads;
};

} // namespace engine
