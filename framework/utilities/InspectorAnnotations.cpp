/*
 * Stores annotations per type and field in one list and turns them into a display mode for a live
 * instance. Registration goes through Obtain, which reuses or appends an entry, while lookups go
 * through Find, which leaves the list alone. Display works from the entry found: no entry means
 * shown, a hidden flag settles the matter at once, and a show-if condition goes to Holds. Holds
 * reads the compared field from the instance and lets Equals match it against the expected value.
 */
#include "framework/utilities/InspectorAnnotations.h"

#include "engine/core/Log.h"
#include "engine/data/TypeInfo.h"
#include "engine/data/TypeRegistry.h"
#include "engine/data/ValueType.h"

namespace PlimsettGame::Utilities::Attributes::ShowIf {

namespace {

constexpr std::string_view Source = "PlimsettGame.Utilities.Attributes.ShowIf.InspectorAnnotations";

// Whether the value at `address`, of `type`, equals `expected`; false for kinds that differ.
bool Equals(const engine::ValueType& type, const void* address, const ShowIfAttribute::Value& expected,
            bool& comparable) {
    // The default case alone clears this flag, which lets Holds tell an unsupported field kind
    // from an ordinary mismatch. An expected value of the wrong type, such as a string against a
    // Bool field, returns false with the flag still set and so counts as an unmet condition.
    comparable = true;
    switch (type.kind) {
    case engine::ValueKind::Bool:
        return std::holds_alternative<bool>(expected) &&
               *static_cast<const bool*>(address) == std::get<bool>(expected);
    case engine::ValueKind::Int: {
        const int value = *static_cast<const int*>(address);
        if (const int* number = std::get_if<int>(&expected)) {
            return value == *number;
        }
        return false;
    }
    case engine::ValueKind::Float: {
        const float value = *static_cast<const float*>(address);
        if (const float* number = std::get_if<float>(&expected)) {
            return value == *number;
        }
        // A whole number is accepted for a Float field, so an expected 2 matches 2.0f. The Int
        // case has no such conversion: an expected 2.0f does not match an int 2.
        if (const int* whole = std::get_if<int>(&expected)) {
            return value == static_cast<float>(*whole);
        }
        return false;
    }
    case engine::ValueKind::String:
        return std::holds_alternative<std::string>(expected) &&
               *static_cast<const std::string*>(address) == std::get<std::string>(expected);
    case engine::ValueKind::Enum: {
        const int64_t value = type.readInteger(address);
        if (const int* number = std::get_if<int>(&expected)) {
            return value == *number;
        }
        // An enum can also be matched by name. A number without a name gives null from NameOf and
        // so matches no expected name.
        if (const std::string* name = std::get_if<std::string>(&expected)) {
            const std::string* own = type.enumeration != nullptr ? type.enumeration->NameOf(value) : nullptr;
            return own != nullptr && *own == *name;
        }
        return false;
    }
    default:
        comparable = false;
        return false;
    }
}

} // namespace

InspectorAnnotations& InspectorAnnotations::Get() {
    return engine::Runtime::Get().Service<InspectorAnnotations>();
}

void InspectorAnnotations::AddShowIf(const std::type_info& type, std::string field,
                                     ShowIfAttribute attribute) {
    // Just the condition is replaced, so a hidden flag set earlier on the same field stays in
    // force. AddHidden likewise leaves an existing condition in place.
    Obtain(type, std::move(field)).showIf = std::move(attribute);
}

void InspectorAnnotations::AddHidden(const std::type_info& type, std::string field) {
    Obtain(type, std::move(field)).hidden = true;
}

const ShowIfAttribute* InspectorAnnotations::FindShowIf(const std::type_info& type,
                                                        std::string_view field) const {
    const Annotation* annotation = Find(type, field);
    // The result points into _annotations, so a later registration that appends an entry can
    // invalidate it.
    return annotation != nullptr && annotation->showIf ? &*annotation->showIf : nullptr;
}

bool InspectorAnnotations::IsHidden(const std::type_info& type, std::string_view field) const {
    const Annotation* annotation = Find(type, field);
    return annotation != nullptr && annotation->hidden;
}

FieldDisplay InspectorAnnotations::Display(const engine::TypeInfo& type, const void* instance,
                                           std::string_view field) const {
    const Annotation* annotation = Find(type.CppType(), field);
    if (annotation == nullptr) {
        return FieldDisplay::Shown;
    }
    // Tested before the condition, so a hidden field stays hidden even when its show-if condition
    // holds.
    if (annotation->hidden) {
        return FieldDisplay::Hidden;
    }
    if (!annotation->showIf || Holds(type, instance, *annotation->showIf, field)) {
        return FieldDisplay::Shown;
    }
    return annotation->showIf->DisablingType == DisablingTypes::ReadOnly ? FieldDisplay::ReadOnly
                                                                         : FieldDisplay::Hidden;
}

FieldDisplay InspectorAnnotations::Display(const engine::Object& object, std::string_view field) const {
    const engine::TypeRegistry* registry = engine::TypeRegistry::Find();
    const engine::TypeInfo* type = registry != nullptr ? registry->Find(typeid(object)) : nullptr;
    if (type == nullptr) {
        return FieldDisplay::Shown;
    }
    // Holds hands this address to FieldInfo::Address, which needs the place of the declared type
    // inside the object, not the address of the Object reference.
    return Display(*type, type->InstanceAddress(object), field);
}

const InspectorAnnotations::Annotation* InspectorAnnotations::Find(const std::type_info& type,
                                                                   std::string_view field) const {
    const std::type_index key(type);
    for (const Annotation& annotation : _annotations) {
        // Obtain keeps at most one entry per type and field, so the first match is the whole
        // answer. The type must match exactly: an annotation made for a base class is not found
        // under a derived type.
        if (annotation.type == key && annotation.field == field) {
            return &annotation;
        }
    }
    return nullptr;
}

InspectorAnnotations::Annotation& InspectorAnnotations::Obtain(const std::type_info& type,
                                                               std::string field) {
    const std::type_index key(type);
    for (Annotation& annotation : _annotations) {
        if (annotation.type == key && annotation.field == field) {
            return annotation;
        }
    }
    // The returned reference is good until the next append, so callers write through it at once.
    _annotations.push_back(Annotation{key, std::move(field), std::nullopt, false});
    return _annotations.back();
}

bool InspectorAnnotations::Holds(const engine::TypeInfo& type, const void* instance,
                                 const ShowIfAttribute& condition, std::string_view field) const {
    const engine::FieldInfo* compared = type.FindField(condition.ComparedPropertyName);
    if (compared == nullptr) {
        engine::Log::Error(Source, "ShowIf on " + type.Name() + "." + std::string(field) + ": " +
                                       type.Name() + " has no field '" + condition.ComparedPropertyName +
                                       "'.");
        // Counting a missing field as a met condition keeps the annotated field visible, so a
        // misspelt name shows up in the log instead of making the field vanish.
        return true;
    }
    bool comparable = true;
    const bool equal =
        Equals(*compared->type, compared->Address(instance), condition.ComparedValue, comparable);
    // Must come before the result is used, since Equals also returns false for a kind it cannot
    // compare, and that would disable the field.
    if (!comparable) {
        engine::Log::Error(Source, "ShowIf on " + type.Name() + "." + std::string(field) + ": the field '" +
                                       condition.ComparedPropertyName + "' is a " + compared->type->name +
                                       ", which cannot be compared with a value.");
        return true;
    }
    return equal;
}

} // namespace PlimsettGame::Utilities::Attributes::ShowIf
