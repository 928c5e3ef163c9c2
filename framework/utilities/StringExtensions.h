#pragma once

#include "framework/utilities/FormatProvider.h"
#include "framework/utilities/IMemberSource.h"
#include "framework/utilities/StringComparison.h"

#include <string>
#include <string_view>

namespace PlimsettGame::Utilities::Extensions {

// Text helpers. Strings are UTF-8; lengths and positions the callers pass count UTF-16 units, as
// authored data and UI text measure them.
class StringExtensions {
public:
    StringExtensions() = delete;

    // The text cut to at most maxLength units; never splits a character. Throws std::out_of_range
    // when it has to cut and maxLength is negative.
    static std::string Truncate(std::string_view value, int maxLength);

    // aFormat with each "{Name}" or "{Name:format}" filled from anObject's property or, failing
    // that, field of that name. Unknown names stay as written. Throws std::invalid_argument when a
    // found member has no value, or cannot take the given format.
    static std::string ToString(const IMemberSource& anObject, std::string_view aFormat,
                                const FormatProvider& formatProvider = FormatProvider::Invariant());

    // The text between the first from and the next until after it; an empty anchor means the
    // text's start or end. Throws std::invalid_argument when an anchor is missing.
    static std::string Substring(std::string_view value, std::string_view from = "",
                                 std::string_view until = "",
                                 StringComparison comparison = StringComparison::InvariantCulture);

    // Empties the text between tag pairs. Working from the end of the text, each end tag pairs with
    // the nearest start tag before it on the same line; what lies between goes, tags stay.
    static std::string RemoveBetween(std::string_view sourceString, std::string_view startTag,
                                     std::string_view endTag);
};

} // namespace PlimsettGame::Utilities::Extensions
