/*
 * Refuses remote text whose brackets nest too deep and hands the rest to the UTF-8 cleaning; a
 * single scan over the bytes, without recursion, measures the depth.
 */
#include "engine/services/RemoteValueText.h"

#include "engine/storage/Utf8.h"

namespace engine {

std::optional<std::string> RemoteValueText::Clean(std::string_view raw, std::string& problem) {
    if (NestingDepth(raw) > MaxNesting) {
        problem = "nests deeper than " + std::to_string(MaxNesting) + " levels";
        return std::nullopt;
    }
    return Utf8::Sanitize(raw);
}

int RemoteValueText::NestingDepth(std::string_view text) {
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        if (inString) {
            // The character after a backslash is skipped whatever it is, so \" does not end the
            // string.
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            ++depth;
            deepest = depth > deepest ? depth : deepest;
        } else if ((c == ']' || c == '}') && depth > 0) {
            // A closer at depth 0 is ignored, so strays cannot push the count below zero and hide
            // later nesting: "]][[" still gives 2.
            --depth;
        }
    }
    return deepest;
}

} // namespace engine
