#pragma once

#include "framework/utilities/DisablingTypes.h"

#include <cstddef>
#include <string>
#include <type_traits>
#include <variant>

namespace PlimsettGame::Utilities::Attributes::ShowIf {

// Shows a field in the inspector only while another field of the same object has a given value;
// otherwise the field is shown read-only or not at all. Attached to a field through
// InspectorAnnotations; the authoring tool reads it.
class ShowIfAttribute {
public:
    // Enumeration values compare by number.
    using Value = std::variant<bool, int, float, std::string>;

    ShowIfAttribute(std::string comparedPropertyName, Value comparedValue,
                    DisablingTypes disablingType = DisablingTypes::DontDraw)
        : ComparedPropertyName(std::move(comparedPropertyName)), ComparedValue(std::move(comparedValue)),
          DisablingType(disablingType) {}
    // A text literal compares as text (a plain pointer would turn into a bool).
    template <size_t N>
    ShowIfAttribute(std::string comparedPropertyName, const char (&comparedValue)[N],
                    DisablingTypes disablingType = DisablingTypes::DontDraw)
        : ShowIfAttribute(std::move(comparedPropertyName), Value(std::string(comparedValue)), disablingType) {
    }
    template <typename E, typename = std::enable_if_t<std::is_enum_v<E>>>
    ShowIfAttribute(std::string comparedPropertyName, E comparedValue,
                    DisablingTypes disablingType = DisablingTypes::DontDraw)
        : ShowIfAttribute(std::move(comparedPropertyName), Value(static_cast<int>(comparedValue)),
                          disablingType) {}

    std::string ComparedPropertyName;
    Value ComparedValue;
    DisablingTypes DisablingType;
};

} // namespace PlimsettGame::Utilities::Attributes::ShowIf
