/*
 * Checks a relative content name in one pass; dots, backslashes and spaces are refused, so a file
 * extension or ".." fails too.
 */
#include "engine/core/ContentPath.h"

namespace engine {

namespace {
bool IsNameCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}
} // namespace

bool ContentPath::IsValidRelativeName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.back() == '/') {
        return false;
    }
    char previous = '/';
    for (const char c : name) {
        // A slash must follow a name character: "a//b" fails at the second slash.
        if (c == '/' ? previous == '/' : !IsNameCharacter(c)) {
            return false;
        }
        previous = c;
    }
    return true;
}

} // namespace engine
