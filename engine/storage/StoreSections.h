#pragma once

#include <array>
#include <string_view>

// The sections of a store's text, one per kind of value, and its version member: what both the
// writer and the salvaging reader agree on.
namespace engine::StoreSections {

// None: outside any section; Unknown: a section this version does not read (a newer version's).
enum class Section { None, Unknown, Ints, Floats, Strings, IntLists, Vectors };

inline constexpr std::string_view VersionKey = "version";

struct SectionName {
    Section section;
    std::string_view name;
};

inline constexpr std::array<SectionName, 5> SectionNames{{
    {Section::Ints, "ints"},
    {Section::Floats, "floats"},
    {Section::Strings, "strings"},
    {Section::IntLists, "intLists"},
    {Section::Vectors, "vectors"},
}};

constexpr Section SectionFromName(std::string_view name) {
    for (const SectionName& entry : SectionNames) {
        if (entry.name == name) {
            return entry.section;
        }
    }
    return Section::Unknown;
}

} // namespace engine::StoreSections
