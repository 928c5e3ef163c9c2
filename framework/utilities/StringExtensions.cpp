/*
 * Cuts, fills and strips UTF-8 text by searching it for anchors, placeholders and tag pairs. Only
 * Truncate counts in UTF-16 units, through CharacterAt; the other methods work on byte offsets.
 * The two search helpers return npos when nothing is found, and their callers throw or leave the
 * text alone. RemoveBetween relies on FindPairsFromEnd delivering disjoint spans from last to
 * first.
 */
#include "framework/utilities/StringExtensions.h"

#include <stdexcept>
#include <vector>

namespace PlimsettGame::Utilities::Extensions {

namespace {

// Size of one character in input bytes and in UTF-16 units: "é" is 2 bytes and 1 unit, an emoji
// such as U+1F600 is 4 bytes and 2 units.
struct Utf8Character {
    std::size_t bytes;
    std::size_t utf16Units;
};

// Malformed bytes count as one unit each, as a decoder's replacement character would.
Utf8Character CharacterAt(std::string_view text, std::size_t index) {
    const auto lead = static_cast<unsigned char>(text[index]);
    std::size_t bytes = 1;
    std::size_t units = 1;
    if (lead >= 0xC2 && lead <= 0xDF) {
        bytes = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        bytes = 3;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        bytes = 4;
        units = 2;
    }
    // A sequence cut off by the end of the text counts its lead byte alone, which also keeps the
    // loop below inside the view.
    if (index + bytes > text.size()) {
        return {1, 1};
    }
    for (std::size_t i = 1; i < bytes; ++i) {
        if ((static_cast<unsigned char>(text[index + i]) & 0xC0) != 0x80) {
            return {1, 1};
        }
    }
    return {bytes, units};
}

std::size_t Utf16Length(std::string_view text) {
    std::size_t units = 0;
    for (std::size_t i = 0; i < text.size();) {
        const Utf8Character character = CharacterAt(text, i);
        units += character.utf16Units;
        i += character.bytes;
    }
    return units;
}

// Bytes of the longest prefix of whole characters that fits in maxUnits.
std::size_t PrefixBytes(std::string_view text, std::size_t maxUnits) {
    std::size_t units = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        const Utf8Character character = CharacterAt(text, i);
        // A surrogate pair is not split: with maxUnits 2, "a" followed by a two-unit emoji stops
        // after 1 byte, because 1 + 2 exceeds 2.
        if (units + character.utf16Units > maxUnits) {
            break;
        }
        units += character.utf16Units;
        i += character.bytes;
    }
    return i;
}

char FoldAscii(char ch) {
    // Bytes outside A to Z pass unchanged, so multi-byte characters have to match exactly and the
    // length stays the same.
    return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch;
}

bool IgnoresCase(StringComparison comparison) {
    return comparison == StringComparison::CurrentCultureIgnoreCase ||
           comparison == StringComparison::InvariantCultureIgnoreCase ||
           comparison == StringComparison::OrdinalIgnoreCase;
}

// Index of the first occurrence of needle at or after start, or npos.
std::size_t IndexOf(std::string_view text, std::string_view needle, std::size_t start,
                    StringComparison comparison) {
    if (!IgnoresCase(comparison)) {
        return text.find(needle, start);
    }
    if (needle.size() > text.size()) {
        return std::string_view::npos;
    }
    for (std::size_t i = start; i + needle.size() <= text.size(); ++i) {
        std::size_t matched = 0;
        while (matched < needle.size() && FoldAscii(text[i + matched]) == FoldAscii(needle[matched])) {
            ++matched;
        }
        if (matched == needle.size()) {
            return i;
        }
    }
    return std::string_view::npos;
}

struct Span {
    std::size_t begin;
    std::size_t end;
};

// The start of a start tag that ends at or before limit and after lineStart, nearest to limit.
std::size_t NearestStartTag(std::string_view text, std::string_view startTag, std::size_t limit,
                            std::size_t lineStart) {
    if (limit < startTag.size()) {
        return std::string_view::npos;
    }
    const std::size_t found = text.rfind(startTag, limit - startTag.size());
    // A tag ending before lineStart has a newline between it and the end tag. Tags further left
    // end earlier still, so no second search is needed.
    if (found == std::string_view::npos || found + startTag.size() < lineStart) {
        return std::string_view::npos;
    }
    return found;
}

// The matches of startTag, a lazy run of non-newline characters and endTag, found from the end of
// the text toward its start; each search resumes where the previous match began.
std::vector<Span> FindPairsFromEnd(std::string_view text, std::string_view startTag,
                                   std::string_view endTag) {
    std::vector<Span> spans;
    // Trace for "a<b>x</b>c" with "<b>" and "</b>": the end tag is found at 5, so matchEnd is 9;
    // the start tag is found at 1; the span is 1 to 9, and the search stops because position 1 is
    // less than the end tag's 4 bytes.
    std::size_t position = text.size();
    while (position >= endTag.size()) {
        const std::size_t endTagStart = text.rfind(endTag, position - endTag.size());
        if (endTagStart == std::string_view::npos) {
            break;
        }
        const std::size_t matchEnd = endTagStart + endTag.size();
        const std::size_t newline =
            endTagStart == 0 ? std::string_view::npos : text.rfind('\n', endTagStart - 1);
        const std::size_t lineStart = newline == std::string_view::npos ? 0 : newline + 1;
        const std::size_t startTagStart = NearestStartTag(text, startTag, endTagStart, lineStart);
        if (startTagStart != std::string_view::npos) {
            spans.push_back({startTagStart, matchEnd});
            // Moving position to the start tag keeps spans from overlapping. The span is empty
            // only when both tags are empty; then the step below is needed to make progress.
            if (startTagStart < matchEnd) {
                position = startTagStart;
                continue;
            }
        }
        // No match ends here (or only an empty one): try one position further left.
        if (matchEnd == 0) {
            break;
        }
        position = matchEnd - 1;
    }
    return spans;
}

} // namespace

std::string StringExtensions::Truncate(std::string_view value, int maxLength) {
    // The sign is tested before the cast, since a negative number would become a huge size. An
    // empty value returns here even when maxLength is negative.
    if (value.empty() || (maxLength >= 0 && static_cast<std::size_t>(maxLength) >= Utf16Length(value))) {
        return std::string(value);
    }
    if (maxLength < 0) {
        throw std::out_of_range("maxLength cannot be negative");
    }
    return std::string(value.substr(0, PrefixBytes(value, static_cast<std::size_t>(maxLength))));
}

std::string StringExtensions::ToString(const IMemberSource& anObject, std::string_view aFormat,
                                       const FormatProvider& formatProvider) {
    std::string result;
    std::size_t cursor = 0;
    std::size_t searchFrom = 0;
    while (true) {
        // A placeholder is "{", one or more characters other than "}", and "}".
        const std::size_t open = aFormat.find('{', searchFrom);
        if (open == std::string_view::npos) {
            break;
        }
        const std::size_t close = aFormat.find('}', open + 1);
        if (close == std::string_view::npos) {
            break;
        }
        // "{}" is not a placeholder: only the search moves on, while cursor stays, so the braces
        // are copied with the next stretch of text.
        if (close == open + 1) {
            searchFrom = open + 1;
            continue;
        }
        const std::string_view inside = aFormat.substr(open + 1, close - open - 1);
        result.append(aFormat.substr(cursor, open - cursor));

        const std::size_t colon = inside.find(':');
        // Splits at the first colon, so "Time:hh:mm" gives the name "Time" and the format "hh:mm";
        // without a colon substr takes the whole text.
        const std::string_view name = inside.substr(0, colon);
        const std::string_view format =
            colon == std::string_view::npos ? std::string_view() : inside.substr(colon + 1);

        std::optional<MemberValue> member = anObject.FindProperty(name);
        if (!member) {
            member = anObject.FindField(name);
        }
        if (!member) {
            // An unknown name is put back with its braces, whereas a known member without a value
            // throws.
            result.push_back('{');
            result.append(inside);
            result.push_back('}');
        } else if (member->IsAbsent()) {
            throw std::invalid_argument("Member '" + std::string(name) + "' has no value");
        } else if (format.empty()) {
            result += member->ToText();
        } else if (!member->IsFormattable()) {
            throw std::invalid_argument("Member '" + std::string(name) + "' cannot be formatted with \"" +
                                        std::string(format) + "\"");
        } else {
            result += member->ToText(format, formatProvider);
        }
        cursor = close + 1;
        searchFrom = cursor;
    }
    result.append(aFormat.substr(cursor));
    return result;
}

std::string StringExtensions::Substring(std::string_view value, std::string_view from, std::string_view until,
                                        StringComparison comparison) {
    const std::size_t fromLength = from.size();
    std::size_t start = 0;
    // An empty from keeps start at 0, and an empty until keeps end at the end of the text.
    if (!from.empty()) {
        const std::size_t found = IndexOf(value, from, 0, comparison);
        if (found == std::string_view::npos) {
            throw std::invalid_argument("from: Failed to find an instance of the first anchor");
        }
        start = found + fromLength;
    }
    std::size_t end = value.size();
    if (!until.empty()) {
        // Searching from start skips the first anchor, so equal anchors match two different
        // places. For "a[b]c" with "[" and "]", start is 2 and end is 3, which gives "b".
        end = IndexOf(value, until, start, comparison);
        if (end == std::string_view::npos) {
            throw std::invalid_argument("until: Failed to find an instance of the last anchor");
        }
    }
    return std::string(value.substr(start, end - start));
}

std::string StringExtensions::RemoveBetween(std::string_view sourceString, std::string_view startTag,
                                            std::string_view endTag) {
    const std::vector<Span> spans = FindPairsFromEnd(sourceString, startTag, endTag);
    std::string result;
    std::size_t cursor = 0;
    // The spans come last to first, so reading them in reverse copies the text in order. Both tags
    // are written back and only what lay between them is dropped: "a<b>x</b>c" becomes
    // "a<b></b>c".
    for (auto span = spans.rbegin(); span != spans.rend(); ++span) {
        result.append(sourceString.substr(cursor, span->begin - cursor));
        result.append(startTag);
        result.append(endTag);
        cursor = span->end;
    }
    result.append(sourceString.substr(cursor));
    return result;
}

} // namespace PlimsettGame::Utilities::Extensions
