/*
 * Builds tagged values for template members and converts them to text. The factory functions fill
 * just the storage their kind uses, and both ToText forms switch on the kind to decide which
 * storage to read. Numbers go to NumberFormatter, enumerations choose between name and number, and
 * custom values with a format go to their own formatter.
 */
#include "framework/utilities/MemberValue.h"

#include "framework/utilities/NumberFormatter.h"

#include <stdexcept>
#include <utility>

namespace PlimsettGame::Utilities::Extensions {

namespace {

constexpr char AbsentMessage[] = "The member has no value";
constexpr char EnumerationFormatMessage[] =
    "Format String can be only \"G\", \"g\", \"X\", \"x\", \"F\", \"f\", \"D\" or \"d\".";

} // namespace

MemberValue MemberValue::Absent() {
    return MemberValue(Kind::Absent);
}

MemberValue MemberValue::Text(std::string text) {
    MemberValue value(Kind::Text);
    value._text = std::move(text);
    return value;
}

MemberValue MemberValue::Boolean(bool flag) {
    MemberValue value(Kind::Boolean);
    // The text is fixed here, so ToText returns it as stored and no number storage is involved.
    value._text = flag ? "True" : "False";
    return value;
}

MemberValue MemberValue::Integer(long long number, int byteWidth) {
    MemberValue value(Kind::Integer);
    value._integer = number;
    value._byteWidth = byteWidth;
    return value;
}

MemberValue MemberValue::Single(float number) {
    MemberValue value(Kind::Single);
    // Float to double is exact, so the cast back in ToText gives NumberFormatter the original
    // float.
    value._real = static_cast<double>(number);
    return value;
}

MemberValue MemberValue::Double(double number) {
    MemberValue value(Kind::Double);
    value._real = number;
    return value;
}

MemberValue MemberValue::Enumeration(std::string name, long long number) {
    MemberValue value(Kind::Enumeration);
    value._text = std::move(name);
    value._integer = number;
    return value;
}

MemberValue MemberValue::Custom(std::string text, Formatter formatter) {
    MemberValue value(Kind::Custom);
    value._text = std::move(text);
    value._formatter = std::move(formatter);
    return value;
}

bool MemberValue::IsFormattable() const {
    switch (_kind) {
    case Kind::Integer:
    case Kind::Single:
    case Kind::Double:
    case Kind::Enumeration:
        return true;
    case Kind::Custom:
        // An empty std::function converts to false, so a custom value made without a formatter
        // reports that it takes no format.
        return static_cast<bool>(_formatter);
    case Kind::Absent:
    case Kind::Text:
    case Kind::Boolean:
        break;
    }
    return false;
}

std::string MemberValue::ToText() const {
    switch (_kind) {
    case Kind::Absent:
        throw std::invalid_argument(AbsentMessage);
    case Kind::Integer:
    case Kind::Single:
    case Kind::Double:
        // An empty format selects the default number form, and the invariant provider keeps this
        // text independent of a caller's provider.
        return ToText("", FormatProvider::Invariant());
    case Kind::Enumeration:
        // An unnamed number falls back to its decimal digits, so an enumeration with number 7 and
        // no name gives 7.
        return _text.empty() ? std::to_string(_integer) : _text;
    case Kind::Text:
    case Kind::Boolean:
    case Kind::Custom:
        break;
    }
    return _text;
}

std::string MemberValue::ToText(std::string_view format, const FormatProvider& provider) const {
    switch (_kind) {
    case Kind::Absent:
        throw std::invalid_argument(AbsentMessage);
    case Kind::Integer:
        return NumberFormatter::FormatInteger(_integer, _byteWidth, format, provider);
    case Kind::Single:
        return NumberFormatter::FormatFloat(static_cast<float>(_real), format, provider);
    case Kind::Double:
        return NumberFormatter::FormatDouble(_real, format, provider);
    case Kind::Enumeration:
        if (format.empty() || format == "G" || format == "g" || format == "F" || format == "f") {
            return ToText();
        }
        if (format == "D" || format == "d" || format == "X" || format == "x") {
            // Hexadecimal is padded to eight digits and the width of 4 passed below masks to 32
            // bits: 10 gives 0000000A and -1 gives FFFFFFFF with X.
            const std::string_view numberFormat = format == "X" ? "X8" : format == "x" ? "x8" : "D";
            return NumberFormatter::FormatInteger(_integer, 4, numberFormat, provider);
        }
        throw std::invalid_argument(EnumerationFormatMessage);
    case Kind::Custom:
        if (_formatter) {
            return _formatter(format, provider);
        }
        // Without a formatter the value leaves the switch and reaches the same exception as text
        // and booleans.
        break;
    case Kind::Text:
    case Kind::Boolean:
        break;
    }
    throw std::invalid_argument("A value of this kind cannot be formatted with \"" + std::string(format) +
                                "\"");
}

} // namespace PlimsettGame::Utilities::Extensions
