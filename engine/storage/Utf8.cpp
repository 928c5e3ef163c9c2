/*
 * Walks UTF-8 text one sequence at a time to test, repair or quote it. IsValid and Sanitize share
 * a single step, SequenceLength, which gives either the number of bytes to advance by or 0 for
 * bytes that start no well-formed character. Printable runs Sanitize first, so its own loop can
 * find character starts by looking at one byte at a time.
 */
#include "engine/storage/Utf8.h"

#include <cstdint>
#include <cstdio>

namespace engine {

namespace {

constexpr std::string_view ReplacementCharacter = "\xEF\xBF\xBD";

// Length of the well-formed sequence that starts at `position`, or 0 when it is ill-formed.
size_t SequenceLength(std::string_view text, size_t position) {
    const auto byte = [&](size_t offset) {
        return static_cast<uint8_t>(text[position + offset]);
    };
    // The bounds test comes first, so a sequence cut off by the end of the text counts as
    // ill-formed and nothing is read past the end.
    const auto continuation = [&](size_t offset) {
        return position + offset < text.size() && (byte(offset) & 0xC0u) == 0x80u;
    };
    const uint8_t lead = byte(0);
    if (lead < 0x80u) {
        return 1;
    }
    // 0xC0 and 0xC1 are left out because they could only encode values below 0x80, which would be
    // overlong.
    if (lead >= 0xC2u && lead <= 0xDFu) {
        return continuation(1) ? 2 : 0;
    }
    if (lead >= 0xE0u && lead <= 0xEFu) {
        if (!continuation(1) || !continuation(2)) {
            return 0;
        }
        const uint8_t second = byte(1);
        if ((lead == 0xE0u && second < 0xA0u) || (lead == 0xEDu && second > 0x9Fu)) {
            return 0; // overlong form or UTF-16 surrogate
        }
        return 3;
    }
    if (lead >= 0xF0u && lead <= 0xF4u) {
        if (!continuation(1) || !continuation(2) || !continuation(3)) {
            return 0;
        }
        const uint8_t second = byte(1);
        if ((lead == 0xF0u && second < 0x90u) || (lead == 0xF4u && second > 0x8Fu)) {
            return 0; // overlong form or past U+10FFFF
        }
        return 4;
    }
    return 0;
}

} // namespace

bool Utf8::IsValid(std::string_view text) {
    size_t position = 0;
    while (position < text.size()) {
        const size_t length = SequenceLength(text, position);
        if (length == 0) {
            return false;
        }
        position += length;
    }
    return true;
}

std::string Utf8::Sanitize(std::string_view text) {
    std::string clean;
    clean.reserve(text.size());
    size_t position = 0;
    while (position < text.size()) {
        const size_t length = SequenceLength(text, position);
        // NUL is a well-formed sequence of length 1, so it needs a test of its own.
        if (length == 0 || text[position] == '\0') {
            clean += ReplacementCharacter;
            // Skips one byte only, so a good character after a bad byte survives: E2 41 becomes
            // U+FFFD and "A".
            ++position;
            continue;
        }
        clean.append(text, position, length);
        position += length;
    }
    return clean;
}

std::string Utf8::Printable(std::string_view text, size_t maxLength) {
    const std::string clean = Sanitize(text);
    std::string printable;
    for (const char c : clean) {
        const auto byte = static_cast<unsigned char>(c);
        // Cut only where a character starts, so the result stays well-formed.
        if (printable.size() >= maxLength && (byte & 0xC0u) != 0x80u) {
            printable += "...";
            break;
        }
        if (byte < 0x20u || byte == 0x7Fu || c == '\\') {
            // Holds the four characters of an escape and its terminator: a line feed becomes \x0A.
            // Backslash is escaped too, so literal text cannot pass for an escape.
            char escaped[8];
            std::snprintf(escaped, sizeof(escaped), "\\x%02X", static_cast<unsigned>(byte));
            printable += escaped;
        } else {
            printable += c;
        }
    }
    return printable;
}

} // namespace engine
