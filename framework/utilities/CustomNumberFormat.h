#pragma once

#include "framework/utilities/DecimalNumber.h"
#include "framework/utilities/FormatProvider.h"

#include <string>
#include <string_view>

namespace PlimsettGame::Utilities::Extensions {

// Picture formats for numbers: "0" and "#" digit placeholders, "." decimal point, "," grouping
// (or dividing by 1000 right before the point), "%" and per mille, "E+0" exponents, quoted and
// backslash-escaped literals, and up to three ";" sections (positive, negative, zero).
class CustomNumberFormat {
public:
    CustomNumberFormat() = delete;

    static std::string Format(const DecimalNumber& number, std::string_view format,
                              const FormatProvider& provider);
};

} // namespace PlimsettGame::Utilities::Extensions
