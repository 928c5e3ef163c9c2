/*
 * Converts authored JSON values into integers, floats, colors and curve keys, and formats numbers,
 * name lists and JSON values as text for messages. The readers test the kind of a value before
 * they extract it, because the JSON library throws on a mismatched get, and so answer a wrong kind
 * with false. ReadFloat is the common gate for floats: vectors, colors given as numbers, key
 * fields and numeric tangents pass its range check. The functions keep no state between calls and
 * depend on no order.
 */
#include "engine/data/detail/JsonValues.h"

#include "engine/core/AnimationCurve.h"
#include "engine/core/Color.h"
#include "engine/data/detail/Json.h"

#include <cmath>
#include <limits>

namespace engine::detail {

namespace {

// Gives 0 to 15 for a digit of either case, 'b' and 'B' both being 11, and -1 for other
// characters, so the caller can tell a bad digit from a zero.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// "#RRGGBB" or "#RRGGBBAA".
bool ReadHexColor(const std::string& text, Color& out) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') {
        return false;
    }
    // Alpha starts opaque because the six-digit form never writes the fourth entry.
    int bytes[4] = {0, 0, 0, 255};
    // The length picks the number of channels: 7 characters give i = 0, 1, 2, and 9 characters
    // give a fourth round for alpha.
    for (size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        const int high = HexDigit(text[1 + i * 2]);
        const int low = HexDigit(text[2 + i * 2]);
        if (high < 0 || low < 0) {
            return false;
        }
        bytes[i] = high * 16 + low;
    }
    out = Color::FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
    return true;
}

// A tangent may be written "Infinity" or "-Infinity": the segment then holds its left value.
bool ReadTangent(const Json& value, float& out) {
    if (value.is_string()) {
        const std::string text = value.get<std::string>();
        if (text == "Infinity" || text == "-Infinity") {
            out = text[0] == '-' ? -std::numeric_limits<float>::infinity()
                                 : std::numeric_limits<float>::infinity();
            return true;
        }
        return false;
    }
    return ReadFloat(value, out);
}

} // namespace

bool ReadInteger(const Json& value, int64_t& out) {
    if (value.is_number_integer()) {
        out = value.get<int64_t>();
        return true;
    }
    if (value.is_number_float()) {
        const double number = value.get<double>();
        // NaN fails the equality and infinity fails the bound. The bound lies just under 2^53, so
        // a double let through is an exact whole number and the cast cannot overflow.
        if (std::floor(number) == number && std::fabs(number) < 9.0e15) {
            out = static_cast<int64_t>(number);
            return true;
        }
    }
    return false;
}

std::string DumpNumber(double number) {
    // Whole numbers go through int64_t to lose the ".0" that the JSON library would print:
    // 100000.0 becomes "100000", while 0.05 takes the path below.
    if (std::isfinite(number) && std::floor(number) == number && std::fabs(number) < 1.0e15) {
        return std::to_string(static_cast<int64_t>(number));
    }
    return Json(number).dump();
}

bool ReadFloat(const Json& value, float& out) {
    if (!value.is_number()) {
        return false;
    }
    const double number = value.get<double>();
    // Checked as a double, before narrowing, because converting a value outside the range of float
    // is undefined. 1e39 is refused here.
    if (!std::isfinite(number) ||
        std::fabs(number) > static_cast<double>(std::numeric_limits<float>::max())) {
        return false;
    }
    out = static_cast<float>(number);
    return true;
}

bool ReadFloats(const Json& value, const char* const* names, size_t count, float* out) {
    if (value.is_array()) {
        if (value.size() != count) {
            return false;
        }
        for (size_t i = 0; i < count; ++i) {
            if (!ReadFloat(value[i], out[i])) {
                return false;
            }
        }
        return true;
    }
    if (value.is_object()) {
        // Equal size plus a hit for each name rules out stray keys: { x, y, w } has the right size
        // for three names but fails on z.
        if (value.size() != count) {
            return false;
        }
        for (size_t i = 0; i < count; ++i) {
            const auto found = value.find(names[i]);
            if (found == value.end() || !ReadFloat(*found, out[i])) {
                return false;
            }
        }
        return true;
    }
    return false;
}

bool ReadColor(const Json& value, Color& out) {
    if (value.is_string()) {
        return ReadHexColor(value.get<std::string>(), out);
    }
    float channels[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    static const char* const names[] = {"r", "g", "b", "a"};
    const size_t count = value.is_array() || value.is_object() ? value.size() : 0;
    if (count == 3 && value.is_object() && value.contains("a")) {
        return false;
    }
    // The count must be settled before ReadFloats runs, since `names` and `channels` hold four
    // entries. With three, the alpha default of 1 stays.
    if ((count != 3 && count != 4) || !ReadFloats(value, names, count, channels)) {
        return false;
    }
    out = Color(channels[0], channels[1], channels[2], channels[3]);
    return true;
}

// Tangents that are left out keep what `key` held on entry, so the caller supplies their defaults.
bool ReadKey(const Json& value, Keyframe& key) {
    if (value.is_array()) {
        if (value.size() != 2 && value.size() != 4) {
            return false;
        }
        if (!ReadFloat(value[0], key.time) || !ReadFloat(value[1], key.value)) {
            return false;
        }
        return value.size() == 2 ||
               (ReadTangent(value[2], key.inTangent) && ReadTangent(value[3], key.outTangent));
    }
    if (!value.is_object()) {
        return false;
    }
    for (auto it = value.begin(); it != value.end(); ++it) {
        const std::string& name = it.key();
        const bool ok = name == "time"         ? ReadFloat(*it, key.time)
                        : name == "value"      ? ReadFloat(*it, key.value)
                        : name == "inTangent"  ? ReadTangent(*it, key.inTangent)
                        : name == "outTangent" ? ReadTangent(*it, key.outTangent)
                                               : false;
        if (!ok) {
            return false;
        }
    }
    // An object may list its keys in any order, so the two required ones are checked after the
    // loop.
    return value.contains("time") && value.contains("value");
}

std::string JoinNames(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) {
        text += text.empty() ? name : ", " + name;
    }
    return text;
}

std::string DescribeJson(const Json& value) {
    switch (value.type()) {
    case Json::value_t::null:
        return "null";
    case Json::value_t::boolean:
        return value.get<bool>() ? "true" : "false";
    case Json::value_t::string:
        return "the text \"" + value.get<std::string>() + "\"";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float:
        return "the number " + value.dump();
    case Json::value_t::object:
        return "an object";
    case Json::value_t::array:
        return "a list of " + std::to_string(value.size());
    default:
        return "a value";
    }
}

} // namespace engine::detail
