/*
 * Holds a number as decimal digits, a point position and a sign, so that rounding works on the
 * digits themselves. The value is 0.digits times ten to the power _pointPosition: 12.5 is 125 with
 * position 2, and 0.05 is 5 with position -1. Construction and effective rounding end in
 * Normalise, which strips outer zeros and leaves zero as an empty string with position 0.
 */
#include "framework/utilities/DecimalNumber.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace PlimsettGame::Utilities::Extensions {

namespace {

// Enough significant digits for any finite value of each type to survive the trip to text and
// back.
constexpr int FloatMaxDigits = 9;
constexpr int DoubleMaxDigits = 17;

template <typename Real, typename Parse>
std::string ShortestScientific(Real magnitude, int maxDigits, Parse parse) {
    char buffer[64];
    // Adds a digit at a time until the text reads back as the same value, so 0.1f yields a single
    // digit 1.
    for (int precision = 0; precision < maxDigits; ++precision) {
        std::snprintf(buffer, sizeof buffer, "%.*e", precision, static_cast<double>(magnitude));
        if (parse(buffer) == magnitude) {
            return buffer;
        }
    }
    std::snprintf(buffer, sizeof buffer, "%.*e", maxDigits - 1, static_cast<double>(magnitude));
    return buffer;
}

} // namespace

DecimalNumber::DecimalNumber(std::string digits, int pointPosition, bool negative)
    : _digits(std::move(digits)), _pointPosition(pointPosition), _negative(negative) {
    Normalise();
}

DecimalNumber DecimalNumber::FromInteger(long long value) {
    const bool negative = value < 0;
    // Negating in unsigned arithmetic keeps the most negative value representable.
    const unsigned long long magnitude =
        negative ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    std::string digits = std::to_string(magnitude);
    const int pointPosition = static_cast<int>(digits.size());
    return DecimalNumber(std::move(digits), pointPosition, negative);
}

DecimalNumber DecimalNumber::FromFloat(float value) {
    const float magnitude = std::fabs(value);
    const std::string text =
        ShortestScientific(magnitude, FloatMaxDigits, [](const char* s) { return std::strtof(s, nullptr); });
    return FromScientificText(text.c_str(), std::signbit(value));
}

DecimalNumber DecimalNumber::FromDouble(double value) {
    const double magnitude = std::fabs(value);
    const std::string text =
        ShortestScientific(magnitude, DoubleMaxDigits, [](const char* s) { return std::strtod(s, nullptr); });
    return FromScientificText(text.c_str(), std::signbit(value));
}

// Reads printf's "d.ddde+XX" form.
DecimalNumber DecimalNumber::FromScientificText(const char* text, bool negative) {
    std::string digits;
    const char* cursor = text;
    for (; *cursor != '\0' && *cursor != 'e'; ++cursor) {
        if (*cursor >= '0' && *cursor <= '9') {
            digits.push_back(*cursor);
        }
    }
    const int exponent = *cursor == 'e' ? std::atoi(cursor + 1) : 0;
    // The exponent counts from behind the first digit and the position from before it, hence the
    // 1: 1.25e+01 becomes 125 with position 2.
    return DecimalNumber(std::move(digits), exponent + 1, negative);
}

void DecimalNumber::RoundToFraction(int fractionDigits) {
    KeepLeadingDigits(_pointPosition + fractionDigits);
}

void DecimalNumber::RoundToSignificant(int significantDigits) {
    KeepLeadingDigits(significantDigits);
}

void DecimalNumber::ScaleByPowerOfTen(int exponent) {
    // Zero keeps position 0; a larger one would make IntegerDigits return a run of zeros.
    if (!IsZero()) {
        _pointPosition += exponent;
    }
}

void DecimalNumber::SetPointPosition(int pointPosition) {
    if (!IsZero()) {
        _pointPosition = pointPosition;
    }
}

std::string DecimalNumber::IntegerDigits() const {
    std::string result;
    for (int i = 0; i < _pointPosition; ++i) {
        // Stripped trailing zeros come back here: 1200 is stored as 12 with position 4.
        result.push_back(i < static_cast<int>(_digits.size()) ? _digits[static_cast<std::size_t>(i)] : '0');
    }
    return result;
}

std::string DecimalNumber::FractionDigits(int count) const {
    std::string result;
    for (int j = 0; j < count; ++j) {
        // Negative for zeros right after the point: 0.05 starts at -1 and yields 05.
        const int index = _pointPosition + j;
        const bool inside = index >= 0 && index < static_cast<int>(_digits.size());
        result.push_back(inside ? _digits[static_cast<std::size_t>(index)] : '0');
    }
    return result;
}

void DecimalNumber::KeepLeadingDigits(int count) {
    if (count >= static_cast<int>(_digits.size())) {
        return;
    }
    // The first digit then lies too far right to round up: 0.009 to one fraction digit is zero. A
    // count of 0 still can: 0.007 to two gives 0.01.
    if (count < 0) {
        _digits.clear();
        Normalise();
        return;
    }
    const bool roundUp = _digits[static_cast<std::size_t>(count)] >= '5';
    _digits.resize(static_cast<std::size_t>(count));
    if (roundUp) {
        // A carry turns each 9 into a trailing zero, which is dropped: 9.97 to one fraction digit
        // leaves 99, then 1 with position 2, which is 10.
        while (!_digits.empty() && _digits.back() == '9') {
            _digits.pop_back();
        }
        if (_digits.empty()) {
            _digits.assign(1, '1'); // not = "1": GCC 12 warns falsely of overlapping copies there
            ++_pointPosition;
        } else {
            ++_digits.back();
        }
    }
    Normalise();
}

void DecimalNumber::Normalise() {
    std::size_t leading = 0;
    while (leading < _digits.size() && _digits[leading] == '0') {
        ++leading;
    }
    _digits.erase(0, leading);
    // Dropping a leading zero moves the point to keep the value; dropping a trailing one does not.
    _pointPosition -= static_cast<int>(leading);
    while (!_digits.empty() && _digits.back() == '0') {
        _digits.pop_back();
    }
    if (_digits.empty()) {
        _pointPosition = 0;
    }
}

} // namespace PlimsettGame::Utilities::Extensions
