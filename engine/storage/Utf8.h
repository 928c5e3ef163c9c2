#pragma once

#include <string>
#include <string_view>

namespace engine {

// Checks on text that comes from outside or goes into a JSON file.
class Utf8 {
public:
    // Well-formed UTF-8: no overlong forms, surrogates or code points past U+10FFFF.
    static bool IsValid(std::string_view text);
    // Replaces every ill-formed sequence and every NUL with U+FFFD, so that the text is safe to
    // hand to a JSON reader or to C string functions.
    static std::string Sanitize(std::string_view text);
    // The text with control characters escaped, for quoting untrusted text in log lines.
    static std::string Printable(std::string_view text, size_t maxLength = 80);
};

} // namespace engine
