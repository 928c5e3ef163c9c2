#pragma once

#include "framework/utilities/MemberValue.h"

#include <optional>
#include <string_view>

namespace PlimsettGame::Utilities::Extensions {

// An object whose public members can be read by name, for text templates. Reflected data
// objects implement it over their declared properties and fields.
class IMemberSource {
public:
    virtual ~IMemberSource() = default;

    // The value of the public property with exactly this name, or nothing when there is none.
    virtual std::optional<MemberValue> FindProperty(std::string_view name) const = 0;
    // The value of the public field with exactly this name, or nothing when there is none.
    virtual std::optional<MemberValue> FindField(std::string_view name) const = 0;

protected:
    IMemberSource() = default;
    IMemberSource(const IMemberSource&) = default;
    IMemberSource& operator=(const IMemberSource&) = default;
};

} // namespace PlimsettGame::Utilities::Extensions
