/*
 * Checks how values turn into text, mostly through tables of a value, a format and the expected
 * result. Most cases go through MemberValue::ToText, and the rest call NumberFormatter directly.
 * Passing the provider explicitly fixes the separators, signs and symbols that the expected text
 * relies on. Standard letter formats and digit patterns come first, followed by default text,
 * non-finite numbers, other symbols, enumerations, custom values and errors.
 */
#include "framework/utilities/NumberFormatter.h"
#include "framework/utilities/MemberValue.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <stdexcept>
#include <string>

namespace {

using namespace PlimsettGame::Utilities::Extensions;

struct Case {
    MemberValue value;
    const char* format;
    const char* expected;
};

TEST(NumberFormatterTest, StandardFormats) {
    // The F2 row with 2.675f is the subtle one: the stored float lies slightly below 2.675, so
    // rounding its exact value would give 2.67, while rounding its shortest decimal digits gives
    // 2.68. A result that rounds to zero loses its minus sign. D3 counts digits without the sign,
    // so -7 becomes -007. The second argument of Integer is a width in bytes: -1 has eight
    // hexadecimal digits by default and four at width 2. The smallest 64-bit integer has no
    // positive counterpart, so simply negating it would overflow.
    const Case cases[] = {
        {MemberValue::Single(2.5f), "F2", "2.50"},
        {MemberValue::Single(2.5f), "F", "2.50"},
        {MemberValue::Single(2.5f), "F0", "3"}, // half away from zero
        {MemberValue::Single(-2.5f), "F0", "-3"},
        {MemberValue::Single(2.675f), "F2", "2.68"}, // rounds the digits as authored
        {MemberValue::Single(-0.001f), "F2", "0.00"},
        {MemberValue::Double(1234567.891), "N2", "1,234,567.89"},
        {MemberValue::Integer(-1234), "N0", "-1,234"},
        {MemberValue::Double(0.125), "P1", "12.5 %"},
        {MemberValue::Double(-0.5), "P0", "-50 %"},
        {MemberValue::Integer(7), "D3", "007"},
        {MemberValue::Integer(-7), "D3", "-007"},
        {MemberValue::Integer(LLONG_MIN, 8), "D", "-9223372036854775808"},
        {MemberValue::Integer(255), "X", "FF"},
        {MemberValue::Integer(255), "x4", "00ff"},
        {MemberValue::Integer(-1), "X", "FFFFFFFF"},
        {MemberValue::Integer(-1, 2), "X", "FFFF"},
        {MemberValue::Double(123.456), "E2", "1.23E+002"},
        {MemberValue::Double(0.000123), "e", "1.230000e-004"},
        {MemberValue::Integer(123456), "G3", "1.23E+05"},
        {MemberValue::Double(0.5), "G", "0.5"},
        {MemberValue::Double(12.5), "C", "\u00a412.50"},
        {MemberValue::Double(-12.5), "C0", "(\u00a413)"},
        {MemberValue::Single(0.1f), "R", "0.1"},
    };
    for (const Case& c : cases) {
        // The format is printed on failure because the loop gives no other hint which row failed.
        EXPECT_EQ(c.value.ToText(c.format, FormatProvider::Invariant()), c.expected) << c.format;
    }
}

TEST(NumberFormatterTest, CustomFormats) {
    // Commas after the last digit place divide by a thousand each, so 1500000 with two of them
    // becomes 1.5. Percent and per mille signs multiply first: 0.0025 becomes 2.5 and then rounds
    // to 3. Sections apply to positive, negative and zero values in that order, and a negative
    // section replaces the automatic minus sign. Rounding comes before that choice: -0.001 shows
    // as zero and so uses the zero section or, without one, the first. A pattern without digit
    // places prints just its own text.
    const Case cases[] = {
        {MemberValue::Single(2.5f), "0.00", "2.50"},
        {MemberValue::Double(0.125), "0.00", "0.13"},
        {MemberValue::Double(0.5), "#.##", ".5"},
        {MemberValue::Double(0.5), "0.##", "0.5"},
        {MemberValue::Integer(0), "#", ""},
        {MemberValue::Integer(0), "#,##0", "0"},
        {MemberValue::Integer(1234567), "#,##0", "1,234,567"},
        {MemberValue::Integer(1234567), "#,##0,,", "1"},
        {MemberValue::Double(1500000), "0,,.0M", "1.5M"},
        {MemberValue::Integer(42), "00000", "00042"},
        {MemberValue::Integer(123456), "00", "123456"},
        {MemberValue::Double(12.5), ".00", "12.50"},
        {MemberValue::Double(0.256), "0%", "26%"},
        {MemberValue::Double(0.0025), "0\u2030", "3\u2030"},
        {MemberValue::Integer(-5), "0", "-5"},
        {MemberValue::Integer(-5), "$0", "-$5"},
        {MemberValue::Integer(-5), "0;(0)", "(5)"},
        {MemberValue::Integer(5), "0;(0)", "5"},
        {MemberValue::Integer(0), "0;(0);zero", "zero"},
        {MemberValue::Double(-0.001), "0.0;(0.0);Z", "Z"},
        {MemberValue::Double(-0.001), "0.0;(0.0)", "0.0"},
        {MemberValue::Integer(-5), ";(0)", "(5)"},
        {MemberValue::Integer(12345), "0.00E+00", "1.23E+04"},
        {MemberValue::Double(0.00012), "0.0e0", "1.2e-4"},
        {MemberValue::Integer(5), "'#'0", "#5"},
        {MemberValue::Integer(5), "\\#0", "#5"},
        {MemberValue::Integer(5), "x \"0\" 0", "x 0 5"},
        {MemberValue::Integer(7), "Level 0", "Level 7"},
        {MemberValue::Integer(5), "abc", "abc"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.value.ToText(c.format, FormatProvider::Invariant()), c.expected) << c.format;
    }
}

TEST(NumberFormatterTest, DefaultTextIsTheShortestThatReadsBack) {
    EXPECT_EQ(MemberValue::Single(2.5f).ToText(), "2.5");
    // Eight digits are needed here to tell this float from its neighbours.
    EXPECT_EQ(MemberValue::Single(1.0f / 3.0f).ToText(), "0.33333334");
    // The value must be handled in single precision; widened to double it would need many more
    // digits than 0.1.
    EXPECT_EQ(MemberValue::Single(0.1f).ToText(), "0.1");
    EXPECT_EQ(MemberValue::Double(0.1).ToText(), "0.1");
    EXPECT_EQ(MemberValue::Double(100.0).ToText(), "100");
    // Very large and very small values switch to an exponent of at least two digits.
    EXPECT_EQ(MemberValue::Double(1e20).ToText(), "1E+20");
    EXPECT_EQ(MemberValue::Double(0.00001).ToText(), "1E-05");
    // Negative zero prints without its sign.
    EXPECT_EQ(MemberValue::Single(-0.0f).ToText(), "0");
    EXPECT_EQ(MemberValue::Integer(-42).ToText(), "-42");
    EXPECT_EQ(MemberValue::Integer(LLONG_MAX, 8).ToText(), "9223372036854775807");
    EXPECT_EQ(MemberValue::Boolean(false).ToText(), "False");
    EXPECT_EQ(MemberValue::Text("hi").ToText(), "hi");
}

TEST(NumberFormatterTest, NonFiniteValuesUseTheProviderSymbols) {
    const FormatProvider& invariant = FormatProvider::Invariant();
    // The digit pattern has no effect on a value without digits.
    EXPECT_EQ(NumberFormatter::FormatFloat(NAN, "0.00", invariant), "NaN");
    EXPECT_EQ(NumberFormatter::FormatDouble(INFINITY, "F2", invariant), "Infinity");
    EXPECT_EQ(NumberFormatter::FormatDouble(-INFINITY, "", invariant), "-Infinity");
}

TEST(NumberFormatterTest, ProviderSymbolsReplaceTheInvariantOnes) {
    FormatProvider provider;
    provider.decimalSeparator = ",";
    provider.groupSeparator = " ";
    // This minus sign takes several bytes in UTF-8, so symbols must be handled as strings and not
    // as single characters.
    provider.negativeSign = "\u2212";
    EXPECT_EQ(NumberFormatter::FormatDouble(-1234.5, "N1", provider), "\u22121 234,5");
    // In the pattern, comma and point keep their fixed meaning; only the output uses the
    // provider's separators.
    EXPECT_EQ(NumberFormatter::FormatDouble(1234.5, "#,##0.00", provider), "1 234,50");
}

TEST(NumberFormatterTest, EnumerationsFormatByNameOrNumber) {
    const MemberValue rate = MemberValue::Enumeration("Rate", 1);
    const FormatProvider& invariant = FormatProvider::Invariant();
    EXPECT_EQ(rate.ToText(), "Rate");
    EXPECT_EQ(rate.ToText("G", invariant), "Rate");
    EXPECT_EQ(rate.ToText("D", invariant), "1");
    // The number is padded to eight hexadecimal digits, as for a four-byte integer.
    EXPECT_EQ(rate.ToText("X", invariant), "00000001");
    EXPECT_EQ(MemberValue::Enumeration("", 9).ToText(), "9");
    // An enumeration accepts the name, decimal and hexadecimal formats above, but not a numeric
    // one such as N2.
    EXPECT_THROW(rate.ToText("N2", invariant), std::invalid_argument);
}

TEST(NumberFormatterTest, CustomValuesFormatThroughTheirFormatter) {
    const MemberValue position =
        MemberValue::Custom("(1.5, 2)", [](std::string_view format, const FormatProvider& provider) {
            // The callback hands the same format and provider on to both parts, so 0.00 gives two
            // decimals in each.
            return "(" + NumberFormatter::FormatFloat(1.5f, format, provider) + ", " +
                   NumberFormatter::FormatFloat(2.0f, format, provider) + ")";
        });
    // Without a format the stored text is returned; the callback serves only calls that pass one.
    EXPECT_EQ(position.ToText(), "(1.5, 2)");
    EXPECT_EQ(position.ToText("0.00", FormatProvider::Invariant()), "(1.50, 2.00)");
    EXPECT_FALSE(MemberValue::Custom("plain").IsFormattable());
}

TEST(NumberFormatterTest, InvalidSpecifiersThrow) {
    const FormatProvider& invariant = FormatProvider::Invariant();
    EXPECT_THROW(NumberFormatter::FormatDouble(2.5, "Q", invariant), std::invalid_argument);
    // D and X work on integers only, while R below is refused for an integer.
    EXPECT_THROW(NumberFormatter::FormatDouble(2.5, "D", invariant), std::invalid_argument);
    EXPECT_THROW(NumberFormatter::FormatDouble(2.5, "X2", invariant), std::invalid_argument);
    EXPECT_THROW(NumberFormatter::FormatInteger(5, 4, "R", invariant), std::invalid_argument);
    // The letter is valid here, but a precision of 100 is too large.
    EXPECT_THROW(NumberFormatter::FormatInteger(5, 4, "F100", invariant), std::invalid_argument);
    EXPECT_THROW(MemberValue::Text("x").ToText("0", invariant), std::invalid_argument);
    // An absent value has no text at all, so even the call without a format throws.
    EXPECT_THROW(MemberValue::Absent().ToText(), std::invalid_argument);
}

} // namespace
