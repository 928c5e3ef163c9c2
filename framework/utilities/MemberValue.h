#pragma once

#include "framework/utilities/FormatProvider.h"

#include <functional>
#include <string>
#include <string_view>

namespace PlimsettGame::Utilities::Extensions {

// The value of one named member of an object, as text templates read it. Numbers and
// enumerations accept a format string; text, booleans and absent references do not, and a
// custom value accepts one only when it comes with a formatter.
class MemberValue {
public:
    enum class Kind { Absent, Text, Boolean, Integer, Single, Double, Enumeration, Custom };
    using Formatter = std::function<std::string(std::string_view format, const FormatProvider& provider)>;

    static MemberValue Absent();
    static MemberValue Text(std::string text);
    static MemberValue Boolean(bool value);
    // byteWidth is the size of the member's integer type (1, 2, 4 or 8).
    static MemberValue Integer(long long value, int byteWidth = 4);
    static MemberValue Single(float value);
    static MemberValue Double(double value);
    // An empty name stands for a number the enumeration does not name.
    static MemberValue Enumeration(std::string name, long long number);
    static MemberValue Custom(std::string text, Formatter formatter = nullptr);

    Kind GetKind() const { return _kind; }
    bool IsAbsent() const { return _kind == Kind::Absent; }
    bool IsFormattable() const;

    // The default text form. Throws std::invalid_argument for an absent value.
    std::string ToText() const;
    // The text form for a format. Throws std::invalid_argument for an absent or unformattable
    // value and for a format the value's kind does not understand.
    std::string ToText(std::string_view format, const FormatProvider& provider) const;

private:
    explicit MemberValue(Kind kind) : _kind(kind) {}

    Kind _kind = Kind::Absent;
    std::string _text;
    long long _integer = 0;
    double _real = 0.0;
    int _byteWidth = 4;
    Formatter _formatter;
};

} // namespace PlimsettGame::Utilities::Extensions
