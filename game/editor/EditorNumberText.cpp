/*
 * Converts between floats and the text the editor shows, with Parse returning no value for text it
 * can't use in full.
 */
#include "game/editor/EditorNumberText.h"

#include "framework/utilities/FormatProvider.h"
#include "framework/utilities/NumberFormatter.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace Game::Scripts::UI::Components {

std::string EditorNumberText::Format(float value) {
    using PlimsettGame::Utilities::Extensions::FormatProvider;
    using PlimsettGame::Utilities::Extensions::NumberFormatter;
    return NumberFormatter::FormatFloat(value, "G", FormatProvider::Invariant());
}

std::optional<float> EditorNumberText::Parse(std::string_view text) {
    // strtof needs a terminated string, which a string_view does not promise.
    const std::string copy(text);
    if (copy.empty()) {
        return std::nullopt;
    }
    const char* begin = copy.c_str();
    char* end = nullptr;
    errno = 0;
    const float value = std::strtof(begin, &end);
    // Refuses trailing characters, out-of-range numbers and non-finite ones: "1.5" passes, "1.5x",
    // "1e50" and "inf" do not.
    if (end == begin || *end != '\0' || errno == ERANGE || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

} // namespace Game::Scripts::UI::Components
