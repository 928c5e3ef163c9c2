#pragma once

#include "engine/core/Object.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

namespace engine {

class ResponseListBase;
class TypeInfo;

// What an authored value is, as far as loading, copying and remapping care.
enum class ValueKind : uint8_t {
    Bool,
    Int,
    Float,
    String,
    Enum,
    Vector2,
    Vector3,
    Vector2Int,
    Color,
    Curve,
    List,  // std::vector<X>
    Array, // std::array<X, N>
    Record,
    ObjectRef,    // Ref<GameObject>, by path inside the template or scene
    TransformRef, // Ref<Transform>, by path
    ComponentRef, // Ref<SomeComponent>, by path: the first component of that type on the object
    AssetRef,     // Ref<SomeAsset>, by asset name
    Responses,    // a ResponseList
};

// The names and numbers of a declared enumeration.
struct EnumInfo {
    std::string name;
    std::vector<std::pair<std::string, int64_t>> values;

    const std::string* NameOf(int64_t value) const;
    bool ValueOf(std::string_view valueName, int64_t& value) const;
};

// How values of one C++ type are stored, copied and walked. The TypeRegistry builds one per type
// the first time a declaration uses it; the function pointers are instantiated for that type.
struct ValueType {
    ValueKind kind = ValueKind::Bool;
    std::string name; // for messages: "float", "list of Vector3", "GatePercent"
    const std::type_info* cppType = nullptr;

    // A free-standing value (the pre-resolved template form keeps authored values this way).
    void* (*create)() = nullptr;
    void (*destroy)(void*) = nullptr;
    void (*copy)(void* to, const void* from) = nullptr;
    // References or response lists somewhere inside: cloning has to remap them.
    bool holdsReferences = false;

    // List and Array.
    const ValueType* element = nullptr;
    size_t fixedCount = 0;
    size_t (*count)(const void*) = nullptr;
    void (*resize)(void*, size_t) = nullptr;
    void* (*at)(void*, size_t) = nullptr;

    // Enum.
    const EnumInfo* enumeration = nullptr;
    int64_t (*readInteger)(const void*) = nullptr;
    void (*writeInteger)(void*, int64_t) = nullptr;

    // Record.
    const TypeInfo* record = nullptr;

    // References. setReference refuses (returns false) an object of another type; null clears.
    const std::type_info* target = nullptr;
    Object* (*getReference)(const void*) = nullptr;
    bool (*setReference)(void*, Object*) = nullptr;
    bool (*accepts)(const Object&) = nullptr;

    // Responses. payload is null for lists that pass no argument.
    ResponseListBase* (*responses)(void*) = nullptr;
    const std::type_info* payload = nullptr;
    std::string payloadName;

    const void* At(const void* list, size_t index) const { return at(const_cast<void*>(list), index); }
    const ResponseListBase* Responses(const void* value) const { return responses(const_cast<void*>(value)); }
    bool IsSceneReference() const {
        return kind == ValueKind::ObjectRef || kind == ValueKind::TransformRef ||
               kind == ValueKind::ComponentRef;
    }
};

} // namespace engine
