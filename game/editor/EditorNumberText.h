#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Game::Scripts::UI::Components {

// How the editor's widgets write and read numbers: the shortest general form with a decimal
// point ("0.25", "5", "-1.5"), and a strict parse of a whole text.
class EditorNumberText {
public:
    static std::string Format(float value);
    // Nothing for empty text, trailing garbage, or a value that is not finite.
    static std::optional<float> Parse(std::string_view text);
};

} // namespace Game::Scripts::UI::Components
