/*
 * Turns a C++ field type into a runtime descriptor: a ValueType with a kind, a name and functions
 * that work on untyped addresses. BuildValueType picks one branch at compile time, starts from
 * NewValueType, adds the operations that kind needs and returns what the registry interned. Lists,
 * arrays and records get the descriptors of their parts from the registry too, so descriptors
 * nest. The holdsReferences flag passes upward from part to whole along the way.
 */
#pragma once

// Part of TypeBuilder.h: the value descriptor of each C++ field type.

#include "engine/core/AnimationCurve.h"
#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/data/DataAsset.h"
#include "engine/data/ResponseList.h"
#include "engine/data/TypeRegistry.h"

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace engine::detail {

// Only the specialisation has Element, so it may be named only in a branch already guarded by
// value.
template <typename V>
struct ListTraits : std::false_type {};
template <typename X, typename Allocator>
struct ListTraits<std::vector<X, Allocator>> : std::true_type {
    using Element = X;
};

template <typename V>
struct ArrayTraits : std::false_type {};
template <typename X, size_t N>
struct ArrayTraits<std::array<X, N>> : std::true_type {
    using Element = X;
    static constexpr size_t Count = N;
};

template <typename V>
struct RefTraits : std::false_type {};
template <typename T>
struct RefTraits<Ref<T>> : std::true_type {
    using Target = T;
};

// Depends on V so that a static_assert on it fires only when its branch is instantiated; a plain
// false could reject the template itself.
template <typename V>
constexpr bool AlwaysFalse = false;

// The new V is value-initialised, so an int starts at 0. Ownership passes to the caller as a bare
// pointer, to be given back to DestroyValue of the same V.
template <typename V>
void* CreateValue() {
    return std::make_unique<V>().release();
}
template <typename V>
void DestroyValue(void* value) {
    std::unique_ptr<V> owned(static_cast<V*>(value));
}
// Assigns over a live V: both addresses must hold constructed objects of exactly this type, since
// nothing is checked behind the void pointers.
template <typename V>
void CopyValue(void* to, const void* from) {
    *static_cast<V*>(to) = *static_cast<const V*>(from);
}

// Fills in the part shared by all kinds. The caller still owns the result and adds its own
// operations before interning it.
template <typename V>
std::unique_ptr<ValueType> NewValueType(ValueKind kind, std::string name) {
    auto type = std::make_unique<ValueType>();
    type->kind = kind;
    type->name = std::move(name);
    type->cppType = &typeid(V);
    type->create = &CreateValue<V>;
    type->destroy = &DestroyValue<V>;
    type->copy = &CopyValue<V>;
    return type;
}

// Only the branch matching V is compiled, and the lambdas capture nothing because V is built into
// them. The addresses they receive must therefore point to a V. An unsupported type stops the
// build in the last branch.
template <typename V>
const ValueType& BuildValueType(TypeRegistry& registry) {
    if constexpr (std::is_same_v<V, bool>) {
        return registry.InternValueType(NewValueType<V>(ValueKind::Bool, "bool"));
    } else if constexpr (std::is_same_v<V, int>) {
        return registry.InternValueType(NewValueType<V>(ValueKind::Int, "int"));
    } else if constexpr (std::is_same_v<V, float>) {
        return registry.InternValueType(NewValueType<V>(ValueKind::Float, "float"));
    } else if constexpr (std::is_same_v<V, std::string>) {
        return registry.InternValueType(NewValueType<V>(ValueKind::String, "string"));
    } else if constexpr (std::is_same_v<V, Vector2>) {
        return registry.InternValueType(NewValueType<V>(ValueKind::Vector2, "Vector2"));
    } else if constexpr (std::is_same_v<V, Vector3>) {
        return registry.InternValueType(NewValueType<V>(ValueKind::Vector3, "Vector3"));
    } else if constexpr (std::is_same_v<V, Vector2Int>) {
        return registry.InternValueType(NewValueType<V>(ValueKind::Vector2Int, "Vector2Int"));
    } else if constexpr (std::is_same_v<V, Color>) {
        return registry.InternValueType(NewValueType<V>(ValueKind::Color, "Color"));
    } else if constexpr (std::is_same_v<V, AnimationCurve>) {
        return registry.InternValueType(NewValueType<V>(ValueKind::Curve, "AnimationCurve"));
    } else if constexpr (std::is_enum_v<V>) {
        static_assert(
            DeclaredEnum<V>,
            "declare the names with void DeclareEnum(engine::EnumBuilder<E>&) next to the enumeration");
        // Registered first, because the value type takes its name and keeps a pointer to it.
        const EnumInfo& enumeration = registry.template AddEnum<V>();
        auto type = NewValueType<V>(ValueKind::Enum, enumeration.name);
        type->enumeration = &enumeration;
        type->readInteger = [](const void* value) {
            return static_cast<int64_t>(*static_cast<const V*>(value));
        };
        // The cast takes the number as it is, without checking that the enumeration declares a
        // name for it.
        type->writeInteger = [](void* value, int64_t number) {
            *static_cast<V*>(value) = static_cast<V>(number);
        };
        return registry.InternValueType(std::move(type));
    } else if constexpr (ListTraits<V>::value) {
        using X = typename ListTraits<V>::Element;
        static_assert(!std::is_same_v<X, bool>,
                      "std::vector<bool> has no addressable elements; use another type");
        // The element comes first, as its name and flag are copied below: a vector of vectors of
        // int becomes "list of list of int".
        const ValueType& element = registry.template ValueTypeOf<X>();
        auto type = NewValueType<V>(ValueKind::List, "list of " + element.name);
        type->element = &element;
        type->holdsReferences = element.holdsReferences;
        type->count = [](const void* list) {
            return static_cast<const V*>(list)->size();
        };
        type->resize = [](void* list, size_t size) {
            static_cast<V*>(list)->resize(size);
        };
        // There is no bounds check, and the address lasts only until a resize moves the elements.
        type->at = [](void* list, size_t index) -> void* {
            return &(*static_cast<V*>(list))[index];
        };
        return registry.InternValueType(std::move(type));
    } else if constexpr (ArrayTraits<V>::value) {
        using X = typename ArrayTraits<V>::Element;
        const ValueType& element = registry.template ValueTypeOf<X>();
        auto type = NewValueType<V>(ValueKind::Array,
                                    "array of " + std::to_string(ArrayTraits<V>::Count) + " " + element.name);
        type->element = &element;
        // The size is part of the type, so count ignores its argument and no resize is set.
        type->fixedCount = ArrayTraits<V>::Count;
        type->holdsReferences = element.holdsReferences;
        type->count = [](const void*) {
            return ArrayTraits<V>::Count;
        };
        type->at = [](void* array, size_t index) -> void* {
            return &(*static_cast<V*>(array))[index];
        };
        return registry.InternValueType(std::move(type));
    } else if constexpr (RefTraits<V>::value) {
        using T = typename RefTraits<V>::Target;
        static_assert(std::is_base_of_v<Object, T>, "Ref targets derive from engine::Object");
        // Exact types are tested before base classes, so GameObject and Transform get their own
        // kinds whatever they derive from. A data asset keeps this initial kind.
        ValueKind kind = ValueKind::AssetRef;
        std::string name;
        if constexpr (std::is_same_v<T, GameObject>) {
            kind = ValueKind::ObjectRef;
            name = "reference to GameObject";
        } else if constexpr (std::is_same_v<T, Transform>) {
            kind = ValueKind::TransformRef;
            name = "reference to Transform";
        } else if constexpr (std::is_base_of_v<Component, T>) {
            kind = ValueKind::ComponentRef;
            name = "reference to " + ShortTypeNameOf<T>();
        } else if constexpr (std::is_base_of_v<DataAsset, T>) {
            name = "reference to asset " + ShortTypeNameOf<T>();
        } else {
            static_assert(AlwaysFalse<T>,
                          "a field refers to a GameObject, a Transform, a component or a data asset");
        }
        auto type = NewValueType<V>(kind, std::move(name));
        // Asset references are resolved while they are read; the other kinds point into the
        // template or scene and must wait for its whole tree.
        type->holdsReferences = kind != ValueKind::AssetRef;
        type->target = &typeid(T);
        type->getReference = [](const void* value) -> Object* {
            return static_cast<const V*>(value)->Get();
        };
        // Null clears the reference and counts as success. An object of the wrong type returns
        // false and leaves the old reference in place.
        type->setReference = [](void* value, Object* object) {
            V& reference = *static_cast<V*>(value);
            if (object == nullptr) {
                reference.Reset();
                return true;
            }
            T* typed = ObjectAs<T>(*object);
            if (typed == nullptr) {
                return false;
            }
            reference = V(typed);
            return true;
        };
        type->accepts = [](const Object& object) {
            return ObjectAs<T>(const_cast<Object&>(object)) != nullptr;
        };
        return registry.InternValueType(std::move(type));
    } else if constexpr (std::is_base_of_v<ResponseListBase, V>) {
        auto type = NewValueType<V>(ValueKind::Responses, "response list");
        type->holdsReferences = true;
        // The cast goes through V first: converting the void pointer straight to the base would
        // give a wrong address if the base did not sit at the start of V.
        type->responses = [](void* value) -> ResponseListBase* {
            return static_cast<V*>(value);
        };
        using P = typename V::Payload;
        // A list without a payload keeps the plain name and no payload type; one carrying an int
        // becomes "response list of int".
        if constexpr (!std::is_void_v<P>) {
            type->payload = &typeid(P);
            if constexpr (std::is_same_v<P, int> || std::is_same_v<P, float> || std::is_same_v<P, bool>) {
                type->payloadName =
                    std::is_same_v<P, int> ? "int" : (std::is_same_v<P, float> ? "float" : "bool");
            } else if constexpr (std::is_same_v<P, std::string>) {
                type->payloadName = "string";
            } else {
                type->payloadName = ShortTypeNameOf<P>();
            }
            type->name = "response list of " + type->payloadName;
        }
        return registry.InternValueType(std::move(type));
    } else if constexpr (DeclaredType<V> && !std::is_base_of_v<Object, V>) {
        // Interned before its declaration runs, so a record may hold a list of itself.
        ValueType& type = registry.InternValueType(NewValueType<V>(ValueKind::Record, ShortTypeNameOf<V>()));
        // Provisionally true, because a list of this record built during its declaration copies
        // the flag and is not updated later. Starting from false could leave that list marked as
        // free of references although the record has some. A record holding a list of itself thus
        // ends up true as well.
        type.holdsReferences = true;
        const TypeInfo& record = registry.template AddRecord<V>();
        type.name = record.Name();
        type.record = &record;
        bool holds = false;
        for (const FieldInfo& field : record.Fields()) {
            holds = holds || field.type->holdsReferences;
        }
        // The real answer, known only now that the fields are declared: true if at least one field
        // holds references.
        type.holdsReferences = holds;
        return type;
    } else {
        static_assert(AlwaysFalse<V>, "this field type cannot be authored: use a supported type, or give the "
                                      "struct a static void Declare(engine::TypeBuilder<T>&)");
    }
}

} // namespace engine::detail
