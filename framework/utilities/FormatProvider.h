#pragma once

#include <string>

namespace PlimsettGame::Utilities::Extensions {

// The symbols that number formats write. A default-constructed provider is culture-invariant;
// a localised one only swaps the texts. Digits are always grouped in threes.
struct FormatProvider {
    std::string decimalSeparator = ".";
    std::string groupSeparator = ",";
    std::string negativeSign = "-";
    std::string percentSymbol = "%";
    std::string perMilleSymbol = "\u2030";
    std::string currencySymbol = "\u00a4";
    std::string nanSymbol = "NaN";
    std::string positiveInfinitySymbol = "Infinity";
    std::string negativeInfinitySymbol = "-Infinity";

    static const FormatProvider& Invariant();
};

} // namespace PlimsettGame::Utilities::Extensions
