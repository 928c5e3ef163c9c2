#include "engine/storage/StoreCodec.h"

#include "engine/storage/StoreSections.h"
#include "engine/storage/StoreTextReader.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

using StoreSections::Section;
using StoreSections::SectionFromName;
using StoreSections::SectionName;
using StoreSections::SectionNames;
using StoreSections::VersionKey;

// A JSON type whose floating-point numbers are single precision, so that a float prints as the
// shortest text that reads back to the same float ("0.1", not "0.10000000149011612").
using FloatJson =
    nlohmann::basic_json<std::map, std::vector, std::string, bool, std::int64_t, std::uint64_t, float>;

Section SectionOf(const StoreValue& value) {
    switch (value.index()) {
    case 0:
        return Section::Ints;
    case 1:
        return Section::Floats;
    case 2:
        return Section::Strings;
    case 3:
        return Section::IntLists;
    default:
        return Section::Vectors;
    }
}

// JSON has no NaN or infinity, so those are written as strings.
std::string FloatText(float value) {
    if (std::isnan(value)) {
        return "\"NaN\"";
    }
    if (std::isinf(value)) {
        return value > 0.0f ? "\"Infinity\"" : "\"-Infinity\"";
    }
    return FloatJson(value).dump();
}

std::string QuotedText(const std::string& text) {
    // Keys and strings are checked to be well-formed UTF-8 before they reach a store.
    return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void AppendValue(std::string& out, const StoreValue& value) {
    if (const int* number = std::get_if<int>(&value)) {
        out += std::to_string(*number);
    } else if (const float* real = std::get_if<float>(&value)) {
        out += FloatText(*real);
    } else if (const std::string* text = std::get_if<std::string>(&value)) {
        out += QuotedText(*text);
    } else if (const std::vector<int>* list = std::get_if<std::vector<int>>(&value)) {
        out += '[';
        for (size_t i = 0; i < list->size(); ++i) {
            out += i == 0 ? "" : ", ";
            out += std::to_string((*list)[i]);
        }
        out += ']';
    } else if (const Vector3* vector = std::get_if<Vector3>(&value)) {
        out += '[' + FloatText(vector->x) + ", " + FloatText(vector->y) + ", " + FloatText(vector->z) + ']';
    }
}

// Every top-level member this version does not read, as JSON text. Only called on an intact text,
// whose nesting the reader has bounded.
void ReadForeignMembers(std::string_view text, ForeignSections& foreign) {
    // Ordered, so each member is written back as it was read.
    const nlohmann::ordered_json document = nlohmann::ordered_json::parse(text, nullptr, false);
    if (!document.is_object()) {
        return;
    }
    for (auto it = document.begin(); it != document.end(); ++it) {
        if (it.key() != VersionKey && SectionFromName(it.key()) == Section::Unknown) {
            foreign.members.emplace_back(
                it.key(), it->dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
        }
    }
}

} // namespace

std::string StoreCodec::Encode(const StoreValues& values, const ForeignSections& foreign) {
    // A file from a newer version keeps its version: its sections are written back as they were.
    std::string out = "{\n    \"version\": " + std::to_string(std::max(FormatVersion, foreign.version));
    for (const SectionName& section : SectionNames) {
        bool opened = false;
        for (const auto& [key, value] : values) {
            if (SectionOf(value) != section.section) {
                continue;
            }
            out += opened ? ",\n        " : ",\n    \"" + std::string(section.name) + "\": {\n        ";
            opened = true;
            out += QuotedText(key);
            out += ": ";
            AppendValue(out, value);
        }
        if (opened) {
            out += "\n    }";
        }
    }
    for (const auto& [name, json] : foreign.members) {
        out += ",\n    " + QuotedText(name) + ": " + json;
    }
    out += "\n}\n";
    return out;
}

StoreDecodeResult StoreCodec::Decode(std::string_view text) {
    StoreDecodeResult result;
    const StoreTextScan reader = StoreTextReader::Read(text, result);
    if (!reader.complete && result.problem.empty()) {
        result.problem = "the text breaks off";
    }
    result.intact = reader.parsed && reader.complete && result.problem.empty();
    // Some other program's JSON file: nothing in it is this store's.
    if (result.intact && reader.version == 0 && !reader.sawSection) {
        result.intact = false;
        result.notAStore = true;
        result.problem = "it is not a store (no \"version\" and none of the sections)";
        result.values.clear();
        return result;
    }
    if (result.intact) {
        if (reader.version > FormatVersion) {
            result.foreign.version = reader.version;
        }
        if (reader.sawForeign) {
            ReadForeignMembers(text, result.foreign);
        }
    }
    return result;
}

} // namespace engine
