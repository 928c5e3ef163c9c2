#pragma once

#include "framework/utilities/FormatProvider.h"

#include <string>
#include <string_view>

namespace PlimsettGame::Utilities::Extensions {

// Number formats as designers write them in text templates: a standard format, one letter with an
// optional precision ("F2", "N0", "P1", "D3", "X8", "E", "G5", "R", "C"), or a custom picture
// ("0.00", "#,##0", "0.#;(0.#);-"). An empty format gives the default text. An unknown
// standard letter, or D, X on reals and R on integers, throws std::invalid_argument.
class NumberFormatter {
public:
    NumberFormatter() = delete;

    // byteWidth (1, 2, 4 or 8) sets how many bits X shows of a negative value.
    static std::string FormatInteger(long long value, int byteWidth, std::string_view format,
                                     const FormatProvider& provider);
    static std::string FormatFloat(float value, std::string_view format, const FormatProvider& provider);
    static std::string FormatDouble(double value, std::string_view format, const FormatProvider& provider);
};

} // namespace PlimsettGame::Utilities::Extensions
