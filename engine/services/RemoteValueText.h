#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Makes an untrusted remote value safe for the game: well-formed UTF-8 without NULs, and no
// bracket nesting deeper than a JSON reader should ever be asked to follow.
class RemoteValueText {
public:
    static constexpr int MaxNesting = 64;

    // The cleaned text, or nothing (with the reason in `problem`) when the value must be refused.
    static std::optional<std::string> Clean(std::string_view raw, std::string& problem);
    // The deepest nesting of [ and { outside JSON strings.
    static int NestingDepth(std::string_view text);
};

} // namespace engine
