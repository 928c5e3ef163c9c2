#pragma once

#include "engine/core/Runtime.h"
#include "engine/core/TypeName.h"
#include "engine/data/TypeInfo.h"
#include "engine/data/ValueType.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace engine {

// Every component, data asset, record and enumeration type that authored data may name, with
// its declaration. Registration is explicit: each library offers a function that adds its types
// (static initialisers would be dropped by the static linker), and the game and the tools call
// them before loading content.
//
//     void RegisterGateTypes(engine::TypeRegistry& types) {
//         types.AddComponent<SoldierGate>();
//         types.AddAsset<GateDatabase>();
//     }
//
// Each type declares itself with a static Declare function (see TypeBuilder.h). Records and
// enumerations used by a declared field register themselves.
class TypeRegistry final : public RuntimeService {
public:
    // The registry of the running engine; it is reset with the runtime.
    static TypeRegistry& Get();
    static TypeRegistry* Find(); // without creating it

    TypeRegistry();
    ~TypeRegistry() override;
    TypeRegistry(const TypeRegistry&) = delete;
    TypeRegistry& operator=(const TypeRegistry&) = delete;

    // The authored name defaults to the class name without namespaces. Adding a type twice
    // returns the first registration.
    template <typename T>
    const TypeInfo& AddComponent(std::string name = {});
    template <typename T>
    const TypeInfo& AddAsset(std::string name = {});
    template <typename T>
    const TypeInfo& AddRecord(std::string name = {});
    template <typename E>
    const EnumInfo& AddEnum(std::string name = {});

    // By authored name or full name.
    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* Find(const std::type_info& type) const;
    template <typename T>
    const TypeInfo* Find() const {
        return Find(typeid(T));
    }
    const EnumInfo* FindEnum(const std::type_info& type) const;
    // Built in: the scene object (operation SetActive) and the transform.
    const TypeInfo& GameObjectType() const { return *_gameObjectType; }
    const TypeInfo& TransformType() const { return *_transformType; }
    // In registration order.
    const std::vector<const TypeInfo*>& Types() const { return _order; }

    // The value descriptor of a C++ field type, built on first use.
    template <typename V>
    const ValueType& ValueTypeOf();

    // True when instances of `type` pass a reference's or an operation argument's type test
    // (`accepts`, testing for the class `target`).
    bool IsA(const TypeInfo& type, bool (*accepts)(const Object&), const std::type_info& target) const;

    // Used by the declaration templates.
    const ValueType* FindValueType(const std::type_info& type) const;
    ValueType& InternValueType(std::unique_ptr<ValueType> type);
    TypeInfo& BeginType(TypeKind kind, const std::type_info& type, std::string_view fullName,
                        std::string name, bool& created);
    EnumInfo& BeginEnum(const std::type_info& type, std::string_view fullName, std::string name,
                        bool& created);

private:
    struct IsAResult {
        const TypeInfo* type;
        bool (*accepts)(const Object&);
        bool result;
    };

    std::vector<std::unique_ptr<TypeInfo>> _types;
    std::vector<const TypeInfo*> _order;
    std::map<std::string, const TypeInfo*, std::less<>> _byName;
    std::unordered_map<std::type_index, TypeInfo*> _byType;
    std::unordered_map<std::type_index, std::unique_ptr<ValueType>> _values;
    std::unordered_map<std::type_index, std::unique_ptr<EnumInfo>> _enums;
    mutable std::vector<IsAResult> _isA;
    const TypeInfo* _gameObjectType = nullptr;
    const TypeInfo* _transformType = nullptr;
};

namespace detail {
// "Game.Scripts.Play.CameraControl" -> "CameraControl".
std::string ShortTypeName(std::string_view fullName);
template <typename T>
std::string ShortTypeNameOf() {
    return ShortTypeName(TypeNameOf<T>());
}
} // namespace detail

} // namespace engine

#include "engine/data/TypeBuilder.h"
