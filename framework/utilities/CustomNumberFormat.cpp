/*
 * Renders a decimal number through a picture format. Format splits the text into sections, picks
 * one by the number's sign, and Parse turns it into tokens plus the placeholder counts that
 * describe it. Prepare then scales and rounds a copy of the number to fit those counts, and Writer
 * walks the tokens and fills in the digits. Rounding can turn a nonzero number into zero, in which
 * case Format starts again with the section for zero. Sections and tokens are views into the
 * format text, which must outlive them.
 */
#include "framework/utilities/CustomNumberFormat.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <vector>

namespace PlimsettGame::Utilities::Extensions {

namespace {

constexpr std::string_view PerMilleSign = "\u2030";

struct Token {
    enum class Kind { Zero, Hash, Point, Comma, Percent, PerMille, Literal, Exponent };
    Kind kind = Kind::Literal;
    std::string_view text; // Literal
    char exponentLetter = 'E';
    bool exponentAlwaysSigned = false;
    int exponentDigits = 0;
};

// Positions count the '0' and '#' placeholders from the left. For "#,##0.0#" digitCount is 6,
// decimalPos 4, firstZero 3 and lastZero 5.
struct Pattern {
    std::vector<Token> tokens;
    int digitCount = 0;
    int decimalPos = -1;
    int firstZero = INT_MAX;
    int lastZero = -1;
    int scale = 0;
    bool grouping = false;
    bool scientific = false;

    // Every integer place from the first '0' to the point is mandatory, so "0##" needs 3 digits.
    // The min gives 0 when the integer part has no '0'.
    int MinIntegerDigits() const { return decimalPos - std::min(firstZero, decimalPos); }
    int FractionDigits() const { return digitCount - decimalPos; }
    int MinFractionDigits() const { return std::max(lastZero, decimalPos) - decimalPos; }
};

// Splits at the ';' outside quotes and escapes; sections past the third are ignored.
std::vector<std::string_view> SplitSections(std::string_view format) {
    std::vector<std::string_view> sections;
    std::size_t sectionStart = 0;
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char ch = format[i];
        if (ch == '\\') {
            // Skips the escaped character, so an escaped ';' does not split and an escaped quote
            // does not open a literal.
            ++i;
        } else if (ch == '\'' || ch == '"') {
            const std::size_t close = format.find(ch, i + 1);
            // An unclosed quote swallows the rest of the format, including any ';' in it.
            i = close == std::string_view::npos ? format.size() : close;
        } else if (ch == ';') {
            sections.push_back(format.substr(sectionStart, i - sectionStart));
            sectionStart = i + 1;
        }
    }
    // Added even when empty, so there is at least one section and Format can rely on index 0.
    sections.push_back(format.substr(sectionStart));
    if (sections.size() > 3) {
        sections.resize(3);
    }
    return sections;
}

Pattern Parse(std::string_view section) {
    Pattern pattern;
    // The placeholder count at the latest run of commas, and that run's length. Whether the run
    // groups or divides is settled only once the point's position is known.
    int thousandPos = -1;
    int thousandCount = 0;
    for (std::size_t i = 0; i < section.size(); ++i) {
        const char ch = section[i];
        Token token;
        switch (ch) {
        case '#':
            token.kind = Token::Kind::Hash;
            ++pattern.digitCount;
            break;
        case '0':
            token.kind = Token::Kind::Zero;
            if (pattern.firstZero == INT_MAX) {
                pattern.firstZero = pattern.digitCount;
            }
            ++pattern.digitCount;
            // One past the last '0', so that it compares directly with decimalPos.
            pattern.lastZero = pattern.digitCount;
            break;
        case '.':
            token.kind = Token::Kind::Point;
            // Only the first point counts; later ones become tokens that Writer passes over.
            if (pattern.decimalPos < 0) {
                pattern.decimalPos = pattern.digitCount;
            }
            break;
        case ',':
            token.kind = Token::Kind::Comma;
            // Commas between integer placeholders group; commas right before the point divide.
            if (pattern.digitCount > 0 && pattern.decimalPos < 0) {
                // A comma at the same position lengthens the run. One at a new position shows that
                // digits followed the earlier run, so that run groups.
                if (thousandPos >= 0) {
                    if (thousandPos == pattern.digitCount) {
                        ++thousandCount;
                        break;
                    }
                    pattern.grouping = true;
                }
                thousandPos = pattern.digitCount;
                thousandCount = 1;
            }
            break;
        case '%':
            token.kind = Token::Kind::Percent;
            // The scale is a power of ten, so a percent sign multiplies by 100.
            pattern.scale += 2;
            break;
        case '\\':
            // A trailing backslash gives an empty literal, as substr may start exactly at the end.
            token.text = section.substr(i + 1, 1);
            ++i;
            break;
        case '\'':
        case '"': {
            const std::size_t close = section.find(ch, i + 1);
            const std::size_t end = close == std::string_view::npos ? section.size() : close;
            token.text = section.substr(i + 1, end - i - 1);
            i = end;
            break;
        }
        case 'E':
        case 'e': {
            std::size_t next = i + 1;
            const bool hasSign = next < section.size() && (section[next] == '+' || section[next] == '-');
            const std::size_t zeros = hasSign ? next + 1 : next;
            // The letter starts an exponent only if a '0' follows, directly or after one sign;
            // otherwise it is literal text.
            if (zeros < section.size() && section[zeros] == '0') {
                token.kind = Token::Kind::Exponent;
                token.exponentLetter = ch;
                token.exponentAlwaysSigned = hasSign && section[next] == '+';
                next = zeros;
                while (next < section.size() && section[next] == '0') {
                    ++token.exponentDigits;
                    ++next;
                }
                pattern.scientific = true;
                // Stops on the last '0', because the loop's own increment steps past it.
                i = next - 1;
            } else {
                token.text = section.substr(i, 1);
            }
            break;
        }
        default:
            if (section.substr(i, PerMilleSign.size()) == PerMilleSign) {
                token.kind = Token::Kind::PerMille;
                pattern.scale += 3;
                // The sign may take several bytes; the loop's increment covers the last of them.
                i += PerMilleSign.size() - 1;
            } else {
                token.text = section.substr(i, 1);
            }
            break;
        }
        pattern.tokens.push_back(token);
    }
    if (pattern.decimalPos < 0) {
        pattern.decimalPos = pattern.digitCount;
    }
    if (thousandPos >= 0) {
        // "0,," lowers the scale by 6, so 12000000 prints as 12. "#,##0," does both: its first
        // comma groups and its last divides by 1000.
        if (thousandPos == pattern.decimalPos) {
            pattern.scale -= thousandCount * 3;
        } else {
            pattern.grouping = true;
        }
    }
    return pattern;
}

// Scales and rounds the number for the pattern; returns the exponent for scientific patterns.
int Prepare(DecimalNumber& number, const Pattern& pattern) {
    // Scaling must precede rounding: 0.12345 under "0.0%" becomes 12.345 and then 12.3.
    number.ScaleByPowerOfTen(pattern.scale);
    if (!pattern.scientific) {
        number.RoundToFraction(pattern.FractionDigits());
        return 0;
    }
    if (pattern.digitCount > 0) {
        number.RoundToSignificant(pattern.digitCount);
    }
    // The exponent makes up for the moved point: 1234 under "0.0E+0" rounds to 12, its position
    // goes from 4 to 1, and 1.2E+3 results. It is taken after rounding because a carry shifts the
    // position, as when 9.96 becomes 1.0E+1.
    const int exponent = number.IsZero() ? 0 : number.PointPosition() - pattern.decimalPos;
    number.SetPointPosition(pattern.decimalPos);
    return exponent;
}

// Prepares the digit strings in the constructor and places them in Write. It keeps references to
// the pattern and provider, and Write appends to _out, so an instance serves for one call.
class Writer {
public:
    Writer(const Pattern& pattern, const DecimalNumber& number, int exponent, const FormatProvider& provider)
        : _pattern(pattern), _exponent(exponent), _provider(provider) {
        _integer = number.IntegerDigits();
        const int minInteger = pattern.MinIntegerDigits();
        if (static_cast<int>(_integer.size()) < minInteger) {
            _integer.insert(0, static_cast<std::size_t>(minInteger) - _integer.size(), '0');
        }
        _fraction = number.FractionDigits(pattern.FractionDigits());
        const auto minFraction = static_cast<std::size_t>(pattern.MinFractionDigits());
        // Optional places lose their trailing zeros: 1.5 under "0.0##" starts with fraction 500
        // and ends with 5.
        while (_fraction.size() > minFraction && _fraction.back() == '0') {
            _fraction.pop_back();
        }
    }

    std::string Write() {
        int placeholder = 0;
        for (const Token& token : _pattern.tokens) {
            switch (token.kind) {
            case Token::Kind::Zero:
            case Token::Kind::Hash:
                WritePlaceholder(placeholder++);
                break;
            case Token::Kind::Point:
                WritePoint();
                break;
            case Token::Kind::Comma:
                break;
            case Token::Kind::Percent:
                _out += _provider.percentSymbol;
                break;
            case Token::Kind::PerMille:
                _out += _provider.perMilleSymbol;
                break;
            case Token::Kind::Literal:
                _out += token.text;
                break;
            case Token::Kind::Exponent:
                WriteExponent(token);
                break;
            }
        }
        return _out;
    }

private:
    void WritePlaceholder(int placeholder) {
        const int decimalPos = _pattern.decimalPos;
        if (placeholder >= decimalPos) {
            const auto index = static_cast<std::size_t>(placeholder - decimalPos);
            if (index < _fraction.size()) {
                _out.push_back(_fraction[index]);
            }
            return;
        }
        // Digits fill the integer placeholders from the right; the first one takes any overflow.
        const int length = static_cast<int>(_integer.size());
        // 12345 under "#,##0" has 5 digits for 4 places, so the first place writes both 1 and 2.
        // With 7 the index stays negative until the last place, and the earlier places write
        // nothing.
        const int digit = length - decimalPos + placeholder;
        const int first = placeholder == 0 ? 0 : digit;
        for (int i = std::max(first, 0); i <= digit; ++i) {
            WriteIntegerDigit(i);
        }
    }

    void WriteIntegerDigit(int index) {
        _out.push_back(_integer[static_cast<std::size_t>(index)]);
        // Separators follow the digits still to come, not where the commas stand: "#,#" turns
        // 1234567 into 1,234,567.
        const int remaining = static_cast<int>(_integer.size()) - 1 - index;
        if (_pattern.grouping && remaining > 0 && remaining % 3 == 0) {
            _out += _provider.groupSeparator;
        }
    }

    void WritePoint() {
        if (_pointWritten) {
            return;
        }
        _pointWritten = true;
        // With no integer placeholder nothing has written the integer digits yet, so 12.5 under
        // ".0" gets its 12 here.
        if (_pattern.decimalPos == 0) {
            for (int i = 0; i < static_cast<int>(_integer.size()); ++i) {
                WriteIntegerDigit(i);
            }
        }
        // No fraction digits means no separator: 3 under "0.##" prints as 3.
        if (!_fraction.empty()) {
            _out += _provider.decimalSeparator;
        }
    }

    void WriteExponent(const Token& token) {
        _out.push_back(token.exponentLetter);
        if (_exponent < 0) {
            _out += _provider.negativeSign;
        } else if (token.exponentAlwaysSigned) {
            _out.push_back('+');
        }
        std::string digits = std::to_string(std::abs(_exponent));
        if (static_cast<int>(digits.size()) < token.exponentDigits) {
            digits.insert(0, static_cast<std::size_t>(token.exponentDigits) - digits.size(), '0');
        }
        _out += digits;
    }

    const Pattern& _pattern;
    const int _exponent;
    const FormatProvider& _provider;
    std::string _integer;
    std::string _fraction;
    std::string _out;
    bool _pointWritten = false;
};

std::string WriteSection(const Pattern& pattern, const DecimalNumber& prepared, int exponent, bool withSign,
                         const FormatProvider& provider) {
    // The minus goes before the whole section, literals included: -5 under "x0" gives -x5.
    std::string text = withSign && !prepared.IsZero() ? provider.negativeSign : std::string();
    text += Writer(pattern, prepared, exponent, provider).Write();
    return text;
}

} // namespace

std::string CustomNumberFormat::Format(const DecimalNumber& number, std::string_view format,
                                       const FormatProvider& provider) {
    const std::vector<std::string_view> sections = SplitSections(format);
    // An empty section counts as absent: under "0;(0)" -3 prints as (3), but under "0;" the first
    // section prints -3.
    const bool hasNegative = sections.size() >= 2 && !sections[1].empty();
    const bool hasZero = sections.size() >= 3 && !sections[2].empty();

    std::size_t index = 0;
    if (number.IsZero()) {
        index = hasZero ? 2 : 0;
    } else if (number.IsNegative() && hasNegative) {
        index = 1;
    }
    // Only the first section writes its own minus sign; the negative section carries its own.
    const bool withSign = index == 0 && number.IsNegative();

    const Pattern pattern = Parse(sections[index]);
    DecimalNumber prepared = number;
    const int exponent = Prepare(prepared, pattern);
    // Tested after rounding: -0.4 under "0;(0)" becomes zero in the second section, so the first
    // one writes a plain 0.
    if (!prepared.IsZero() || number.IsZero()) {
        return WriteSection(pattern, prepared, exponent, withSign, provider);
    }

    // A number that rounds to zero is written as zero by the zero section, else the first one.
    const Pattern zeroPattern = Parse(sections[hasZero ? 2 : 0]);
    // A fresh zero is used because the original number might not round to zero under this
    // section's own scale and digits.
    DecimalNumber zero = DecimalNumber::FromInteger(0);
    const int zeroExponent = Prepare(zero, zeroPattern);
    return WriteSection(zeroPattern, zero, zeroExponent, false, provider);
}

} // namespace PlimsettGame::Utilities::Extensions
