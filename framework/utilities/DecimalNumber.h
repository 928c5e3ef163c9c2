#pragma once

#include <string>

namespace PlimsettGame::Utilities::Extensions {

// A finite number as significant decimal digits: magnitude = 0.d1d2d3... x 10^PointPosition.
// Reals keep the shortest digits that read back as the same value of their own type, so an
// authored 2.675 formats as the designer wrote it. Rounding is half away from zero.
class DecimalNumber {
public:
    static DecimalNumber FromInteger(long long value);
    static DecimalNumber FromFloat(float value);
    static DecimalNumber FromDouble(double value);

    bool IsNegative() const { return _negative; }
    bool IsZero() const { return _digits.empty(); }
    // Significant digits without trailing zeros; empty for zero.
    const std::string& Digits() const { return _digits; }
    // Digits before the decimal point; zero or less below 1.
    int PointPosition() const { return _pointPosition; }
    // The exponent of the first digit in scientific form (0 for zero).
    int Exponent() const { return IsZero() ? 0 : _pointPosition - 1; }

    void RoundToFraction(int fractionDigits);
    void RoundToSignificant(int significantDigits);
    void ScaleByPowerOfTen(int exponent);
    void SetPointPosition(int pointPosition);

    // The integer part's digits, empty below 1.
    std::string IntegerDigits() const;
    // Exactly count digits after the decimal point.
    std::string FractionDigits(int count) const;

private:
    DecimalNumber(std::string digits, int pointPosition, bool negative);
    static DecimalNumber FromScientificText(const char* text, bool negative);
    void KeepLeadingDigits(int count);
    void Normalise();

    std::string _digits;
    int _pointPosition = 0;
    bool _negative = false;
};

} // namespace PlimsettGame::Utilities::Extensions
