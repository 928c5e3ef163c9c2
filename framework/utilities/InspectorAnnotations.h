#pragma once

#include "engine/core/Runtime.h"
#include "framework/utilities/ShowIfAttribute.h"

#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <vector>

namespace engine {
class Object;
class TypeInfo;
} // namespace engine

namespace PlimsettGame::Utilities::Attributes::ShowIf {

// How the inspector presents one authored field.
enum class FieldDisplay { Shown, ReadOnly, Hidden };

// Inspector metadata for declared fields, beside their type declarations: show-if conditions
// and fields hidden from the inspector. A library adds its annotations where it registers its
// types; the authoring tool asks Display how to present a field of an instance.
class InspectorAnnotations final : public engine::RuntimeService {
public:
    static InspectorAnnotations& Get();

    // A later annotation of the same field replaces the earlier one.
    void AddShowIf(const std::type_info& type, std::string field, ShowIfAttribute attribute);
    template <typename T>
    void AddShowIf(std::string field, ShowIfAttribute attribute) {
        AddShowIf(typeid(T), std::move(field), std::move(attribute));
    }
    void AddHidden(const std::type_info& type, std::string field);
    template <typename T>
    void AddHidden(std::string field) {
        AddHidden(typeid(T), std::move(field));
    }

    const ShowIfAttribute* FindShowIf(const std::type_info& type, std::string_view field) const;
    bool IsHidden(const std::type_info& type, std::string_view field) const;

    // `instance` is the declared type inside the object (TypeInfo::InstanceAddress). A condition
    // naming a field that is missing or cannot be compared is reported, and the field is shown.
    FieldDisplay Display(const engine::TypeInfo& type, const void* instance, std::string_view field) const;
    // For a component or data asset whose type is registered; Shown for an unregistered one.
    FieldDisplay Display(const engine::Object& object, std::string_view field) const;

private:
    struct Annotation {
        std::type_index type;
        std::string field;
        std::optional<ShowIfAttribute> showIf;
        bool hidden = false;
    };

    const Annotation* Find(const std::type_info& type, std::string_view field) const;
    Annotation& Obtain(const std::type_info& type, std::string field);
    bool Holds(const engine::TypeInfo& type, const void* instance, const ShowIfAttribute& condition,
               std::string_view field) const;

    std::vector<Annotation> _annotations;
};

} // namespace PlimsettGame::Utilities::Attributes::ShowIf
