#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {
struct Color;
struct Keyframe;
} // namespace engine

namespace engine::detail {

// Plain values as authored JSON writes them. Each reader returns false, leaving `out` unspecified,
// when the value does not have the expected form; the callers word the message.

// A whole number, also when written as 3.0.
bool ReadInteger(const nlohmann::json& value, int64_t& out);
// A finite number that fits a float.
bool ReadFloat(const nlohmann::json& value, float& out);
// [x, y, z] or { "x": .., "y": .., "z": .. }: exactly `count` numbers, named by `names`.
bool ReadFloats(const nlohmann::json& value, const char* const* names, size_t count, float* out);
// [r, g, b], [r, g, b, a], the same as an object, "#RRGGBB" or "#RRGGBBAA".
bool ReadColor(const nlohmann::json& value, Color& out);
// A curve key: [time, value], [time, value, inTangent, outTangent] or an object of those.
bool ReadKey(const nlohmann::json& value, Keyframe& key);

// A limit or a refused number as a person writes it: 100000, 0.05, -3.5.
std::string DumpNumber(double number);
// "a, b, c", for the lists of names that messages offer.
std::string JoinNames(const std::vector<std::string>& names);
// "a string", "a number", "an object"... for messages.
std::string DescribeJson(const nlohmann::json& value);

} // namespace engine::detail
