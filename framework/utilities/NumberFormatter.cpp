/*
 * Formats integers and reals from a format string and a provider of separators and symbols. The
 * public entry points first settle cases that cannot go through DecimalNumber, namely hexadecimal
 * bit patterns and non-finite reals. FormatNumber then sends an empty format to General, a letter
 * with an optional precision to Standard, and other formats to CustomNumberFormat. Helpers build
 * unsigned text from a number that has already been rounded, and their callers add the sign last.
 */
#include "framework/utilities/NumberFormatter.h"

#include "framework/utilities/CustomNumberFormat.h"
#include "framework/utilities/DecimalNumber.h"

#include <climits>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <stdexcept>

namespace PlimsettGame::Utilities::Extensions {

namespace {

constexpr char InvalidSpecifier[] = "Format specifier was invalid.";
constexpr int MaxPrecision = 99;
// Reals switch to scientific notation from 1e15 in their default text.
constexpr int DefaultRealDigits = 15;

struct StandardFormat {
    char letter = 'G';
    int precision = -1; // -1 when the format gives none
};

bool IsAsciiLetter(char ch) {
    return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z');
}
bool IsDigit(char ch) {
    return ch >= '0' && ch <= '9';
}
char Upper(char ch) {
    return ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch;
}

// One letter and a precision up to 99 is a standard format; anything else is a custom picture.
std::optional<StandardFormat> ParseStandard(std::string_view format) {
    // The length limit leaves at most nine digits after the letter, so the precision below stays
    // within int range before it is checked against the maximum.
    if (format.empty() || !IsAsciiLetter(format[0]) || format.size() > 10) {
        return std::nullopt;
    }
    StandardFormat standard{format[0], -1};
    if (format.size() > 1) {
        int precision = 0;
        for (const char ch : format.substr(1)) {
            if (!IsDigit(ch)) {
                return std::nullopt;
            }
            precision = precision * 10 + (ch - '0');
        }
        // F100 throws here instead of becoming a custom picture, while F5x has already returned
        // nothing at its non-digit.
        if (precision > MaxPrecision) {
            throw std::invalid_argument(InvalidSpecifier);
        }
        standard.precision = precision;
    }
    return standard;
}

std::string Grouped(const std::string& digits, const FormatProvider& provider) {
    std::string result;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        result.push_back(digits[i]);
        // Counts the digits still to come, so groups are measured from the right: 1234567 gets a
        // separator after 1 and after 4.
        const std::size_t remaining = digits.size() - 1 - i;
        if (remaining > 0 && remaining % 3 == 0) {
            result += provider.groupSeparator;
        }
    }
    return result;
}

std::string PadLeft(std::string text, int width) {
    // A width of -1, meaning no precision was given, leaves the text as it is.
    if (static_cast<int>(text.size()) < width) {
        text.insert(0, static_cast<std::size_t>(width) - text.size(), '0');
    }
    return text;
}

// A rounded number in fixed notation without its sign.
std::string Fixed(const DecimalNumber& number, int decimals, bool grouped, const FormatProvider& provider) {
    std::string integer = number.IntegerDigits();
    // A number below one can have no integer digits, and this puts the zero before the separator,
    // as in 0.5.
    if (integer.empty()) {
        integer.assign(1, '0'); // not = "0": GCC 12 warns falsely of overlapping copies there
    }
    std::string text = grouped ? Grouped(integer, provider) : integer;
    if (decimals > 0) {
        text += provider.decimalSeparator;
        text += number.FractionDigits(decimals);
    }
    return text;
}

// A rounded number as d.ddd followed by the exponent, without its sign. mantissaDecimals < 0
// writes only the significant digits.
std::string Scientific(const DecimalNumber& number, int mantissaDecimals, char letter, int exponentDigits,
                       const FormatProvider& provider) {
    const std::string& digits = number.Digits();
    std::string text(1, digits.empty() ? '0' : digits[0]);
    std::string rest = digits.size() > 1 ? digits.substr(1) : std::string();
    if (mantissaDecimals >= 0) {
        // Pads with zeros to the requested length: digits 15 with three decimals give 1.500. The E
        // format rounds to one digit more than its decimals beforehand, so no unrounded digits are
        // cut off here.
        rest.resize(static_cast<std::size_t>(mantissaDecimals), '0');
    }
    if (!rest.empty()) {
        text += provider.decimalSeparator;
        text += rest;
    }
    const int exponent = number.Exponent();
    text.push_back(letter);
    // The exponent carries a sign even when it is zero or positive, and its digits come from the
    // absolute value: 5 at width 3 is written +005.
    text += exponent < 0 ? provider.negativeSign : std::string("+");
    text += PadLeft(std::to_string(std::abs(exponent)), exponentDigits);
    return text;
}

std::string General(DecimalNumber number, const StandardFormat& standard, bool isInteger,
                    const FormatProvider& provider) {
    // Without a precision, integers keep fixed notation whatever their length.
    int threshold = isInteger ? INT_MAX : DefaultRealDigits;
    // A precision of 0 counts as none, so G0 behaves like G. Rounding comes before the exponent is
    // read, because a carry can raise it.
    if (standard.precision > 0) {
        number.RoundToSignificant(standard.precision);
        threshold = standard.precision;
    }
    const int exponent = number.Exponent();
    std::string text;
    // Fixed notation covers exponents from -4 up to one below the threshold. 0.0001 stays fixed
    // and 0.00001 becomes 1E-05; with G3, 1234 rounds to 1230, whose exponent 3 reaches the
    // threshold, giving 1.23E+03.
    if (exponent > -5 && exponent < threshold) {
        // Digits after the point: 12.5 has three digits and point position 2, so one decimal. The
        // difference is negative when the digits end before the point, hence the floor of zero
        // below.
        const int decimals = static_cast<int>(number.Digits().size()) - number.PointPosition();
        text = Fixed(number, decimals > 0 ? decimals : 0, false, provider);
    } else {
        text = Scientific(number, -1, standard.letter == 'g' ? 'e' : 'E', 2, provider);
    }
    return number.IsNegative() && !number.IsZero() ? provider.negativeSign + text : text;
}

std::string Hexadecimal(long long value, int byteWidth, const StandardFormat& standard) {
    // A width outside 1 to 8 bytes is treated as 32 bits.
    const int bits = byteWidth >= 1 && byteWidth <= 8 ? byteWidth * 8 : 32;
    unsigned long long pattern = static_cast<unsigned long long>(value);
    // Masking drops the sign extension from the wider type, so -1 with one byte gives FF. Eight
    // bytes skip it because shifting a 64-bit value by 64 is undefined.
    if (bits < 64) {
        pattern &= (1ULL << bits) - 1ULL;
    }
    const char* digits = standard.letter == 'x' ? "0123456789abcdef" : "0123456789ABCDEF";
    std::string text;
    // The body runs at least once, so zero yields one digit instead of empty text.
    do {
        text.insert(text.begin(), digits[pattern & 0xFULL]);
        pattern >>= 4;
    } while (pattern != 0);
    return PadLeft(text, standard.precision);
}

std::string Standard(DecimalNumber number, const StandardFormat& standard, bool isInteger,
                     const FormatProvider& provider) {
    const int precision = standard.precision;
    const auto signedText = [&](const DecimalNumber& rounded, std::string text) {
        // The sign is decided after rounding, so -0.001 under F2 gives 0.00 without a minus.
        return rounded.IsNegative() && !rounded.IsZero() ? provider.negativeSign + text : text;
    };
    switch (Upper(standard.letter)) {
    case 'D': {
        if (!isInteger) {
            throw std::invalid_argument(InvalidSpecifier);
        }
        return signedText(number, PadLeft(number.IntegerDigits(), precision));
    }
    case 'F':
    case 'N': {
        const int decimals = precision >= 0 ? precision : 2;
        number.RoundToFraction(decimals);
        return signedText(number, Fixed(number, decimals, Upper(standard.letter) == 'N', provider));
    }
    case 'C': {
        const int decimals = precision >= 0 ? precision : 2;
        number.RoundToFraction(decimals);
        const std::string text = provider.currencySymbol + Fixed(number, decimals, true, provider);
        // Negative amounts are put in parentheses in place of a sign, with the currency symbol
        // inside them.
        return number.IsNegative() && !number.IsZero() ? "(" + text + ")" : text;
    }
    case 'P': {
        const int decimals = precision >= 0 ? precision : 2;
        // Scaling must precede rounding: 0.1234 under P1 becomes 12.34 and then 12.3, whereas
        // rounding first would give 10.0.
        number.ScaleByPowerOfTen(2);
        number.RoundToFraction(decimals);
        return signedText(number, Fixed(number, decimals, true, provider) + " " + provider.percentSymbol);
    }
    case 'E': {
        const int decimals = precision >= 0 ? precision : 6;
        // One significant digit stands before the separator, so six decimals need seven digits.
        number.RoundToSignificant(decimals + 1);
        return signedText(number, Scientific(number, decimals, standard.letter, 3, provider));
    }
    case 'G':
        return General(number, standard, isInteger, provider);
    case 'R':
        if (isInteger) {
            throw std::invalid_argument(InvalidSpecifier);
        }
        // The given precision is ignored and the letter is fixed to G, so even a lowercase r
        // writes an uppercase E in scientific notation.
        return General(number, StandardFormat{'G', -1}, false, provider);
    default:
        throw std::invalid_argument(InvalidSpecifier);
    }
}

std::string FormatNumber(const DecimalNumber& number, bool isInteger, std::string_view format,
                         const FormatProvider& provider) {
    // Handled first because ParseStandard returns nothing for an empty format, which would
    // otherwise send it to the custom formatter.
    if (format.empty()) {
        return General(number, StandardFormat{}, isInteger, provider);
    }
    if (const std::optional<StandardFormat> standard = ParseStandard(format)) {
        return Standard(number, *standard, isInteger, provider);
    }
    return CustomNumberFormat::Format(number, format, provider);
}

template <typename Real>
std::optional<std::string> NonFinite(Real value, const FormatProvider& provider) {
    // Returning the symbol here bypasses format parsing, so NaN and infinities give their symbols
    // even for a format that would throw for a finite number.
    if (std::isnan(value)) {
        return provider.nanSymbol;
    }
    if (std::isinf(value)) {
        return value > 0 ? provider.positiveInfinitySymbol : provider.negativeInfinitySymbol;
    }
    return std::nullopt;
}

} // namespace

std::string NumberFormatter::FormatInteger(long long value, int byteWidth, std::string_view format,
                                           const FormatProvider& provider) {
    if (const std::optional<StandardFormat> standard = ParseStandard(format)) {
        // X needs the raw bits and the byte width, which DecimalNumber does not receive. Reals
        // have no such branch, so X reaches the default case of Standard and throws.
        if (Upper(standard->letter) == 'X') {
            return Hexadecimal(value, byteWidth, *standard);
        }
    }
    return FormatNumber(DecimalNumber::FromInteger(value), true, format, provider);
}

std::string NumberFormatter::FormatFloat(float value, std::string_view format,
                                         const FormatProvider& provider) {
    if (const std::optional<std::string> text = NonFinite(value, provider)) {
        return *text;
    }
    return FormatNumber(DecimalNumber::FromFloat(value), false, format, provider);
}

std::string NumberFormatter::FormatDouble(double value, std::string_view format,
                                          const FormatProvider& provider) {
    if (const std::optional<std::string> text = NonFinite(value, provider)) {
        return *text;
    }
    return FormatNumber(DecimalNumber::FromDouble(value), false, format, provider);
}

} // namespace PlimsettGame::Utilities::Extensions
