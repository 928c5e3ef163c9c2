#pragma once

#include "engine/core/TypeName.h"
#include "engine/data/TypeRegistry.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

template <typename T>
class TypeBuilder;
template <typename E>
class EnumBuilder;

namespace detail {

template <typename E>
concept DeclaredEnum = requires(EnumBuilder<E>& builder) {
    DeclareEnum(builder);
};

template <typename R>
concept DeclaredType = requires(TypeBuilder<R>& builder) {
    R::Declare(builder);
};

template <typename V>
const ValueType& BuildValueType(TypeRegistry& registry);

} // namespace detail

} // namespace engine

#include "engine/data/detail/OperationCalls.h"

namespace engine {

// Declares a type's authored fields and the operations authored callbacks may call. One static
// function per type, next to the type, is the whole declaration; loading, template
// instantiation, cloning, state dumps and validation all read it.
//
//     class SoldierGate : public engine::Component {
//     public:
//         float fireRate = 1.0f;                      // the default is the initialiser
//         GateType gateType = GateType::Rate;         // enumerations declare DeclareEnum
//         std::vector<GatePercent> percents;          // records declare Declare too
//         engine::Ref<engine::Transform> leftHalf;    // a path inside the template
//         engine::Ref<GameSettings> settings;         // an asset name
//         engine::ResponseList<> onOpened;            // authored callbacks
//         void Open();
//
//         static void Declare(engine::TypeBuilder<SoldierGate>& type) {
//             type.Field("fireRate", &SoldierGate::fireRate)
//                 .Field("gateType", &SoldierGate::gateType)
//                 .Field("percents", &SoldierGate::percents)
//                 .Field("leftHalf", &SoldierGate::leftHalf)
//                 .Field("settings", &SoldierGate::settings)
//                 .Field("onOpened", &SoldierGate::onOpened)
//                 .Operation("Open", &SoldierGate::Open);
//         }
//     };
//
// Field types: bool, int, float, std::string, enumerations, Vector2, Vector3, Vector2Int, Color,
// AnimationCurve, std::vector and std::array of these, records (plain structs with their own
// Declare), Ref<GameObject>, Ref<Transform>, Ref<component>, Ref<asset> and response lists.
//
// A base class shares its fields by declaring them in a template,
//     template <typename Self> static void Declare(engine::TypeBuilder<Self>& type) { ... }
// which a derived class calls first from its own Declare (or inherits when it adds nothing).
// Overloaded operations name their argument type: type.Operation<float>("SetValue", &X::SetValue).
// Operations take no argument or one: bool, int, an enumeration, float, std::string (by value or
// const&), a pointer or reference to an object class, or any other type that a response list
// passes as its payload.
//
// To keep a header light, declare `static void Declare(engine::TypeBuilder<X>&);` there and
// define it in X.cpp, which includes this file.
template <typename T>
class TypeBuilder {
public:
    TypeBuilder(TypeRegistry& registry, TypeInfo& info) : _registry(registry), _info(info) {}

    template <typename C, typename V>
    TypeBuilder& Field(std::string_view name, V C::*member) {
        static_assert(!std::is_function_v<V>,
                      "Field takes a data member; use Operation for member functions");
        static_assert(std::is_base_of_v<C, T>,
                      "the field must belong to the declared type or one of its bases");
        const ValueType& type = _registry.template ValueTypeOf<V>();
        _info.AddField(name, type, std::make_unique<Member<C, V>>(member));
        return *this;
    }

    // A field with a rule that content loading checks on its final authored value (the default
    // when nothing is authored): `rule(const V&)` returns what is wrong, or an empty string. The
    // loader reports the problem with file, object and field; the game still loads the value, so
    // the component keeps its own safe fallback for it.
    template <typename C, typename V, typename Rule>
    TypeBuilder& Field(std::string_view name, V C::*member, Rule rule) {
        static_assert(std::is_invocable_r_v<std::string, Rule&, const V&>,
                      "a field rule takes the field's value and returns a message");
        Field(name, member);
        _info.AddCheck(name, [rule = std::move(rule)](const void* value) mutable -> std::string {
            return rule(*static_cast<const V*>(value));
        });
        return *this;
    }

    // Bounds the field declared just before: content with a number outside [minimum, maximum]
    // (in a vector or list, any of them) is refused with file, object and field.
    TypeBuilder& Limits(double minimum, double maximum) {
        _info.LimitLastField(minimum, maximum);
        return *this;
    }

    template <typename C, typename R>
    TypeBuilder& Operation(std::string_view name, R (C::*method)()) {
        return AddOperation<C, void>(name, method);
    }
    template <typename C, typename R>
    TypeBuilder& Operation(std::string_view name, R (C::*method)() const) {
        return AddOperation<C, void>(name, method);
    }
    template <typename A, typename C, typename R>
    TypeBuilder& Operation(std::string_view name, R (C::*method)(A)) {
        return AddOperation<C, A>(name, method);
    }
    template <typename A, typename C, typename R>
    TypeBuilder& Operation(std::string_view name, R (C::*method)(A) const) {
        return AddOperation<C, A>(name, method);
    }

    TypeRegistry& Registry() const { return _registry; }
    const TypeInfo& Info() const { return _info; }

private:
    template <typename C, typename V>
    class Member final : public FieldAccess {
    public:
        explicit Member(V C::*member) : _member(member) {}
        void* Address(void* instance) const override { return &(static_cast<T*>(instance)->*_member); }

    private:
        V C::*_member;
    };

    template <typename C, typename A, typename M>
    TypeBuilder& AddOperation(std::string_view name, M method) {
        static_assert(std::is_base_of_v<C, T>,
                      "the operation must belong to the declared type or one of its bases");
        static_assert(std::is_base_of_v<Object, T>,
                      "only components, data assets and scene objects have operations");
        OperationInfo operation;
        operation.name = std::string(name);
        detail::DescribeArgument<A>(operation, _registry);
        operation.call = std::make_unique<detail::MemberCall<T, A, M>>(method);
        _info.AddOperation(std::move(operation));
        return *this;
    }

    TypeRegistry& _registry;
    TypeInfo& _info;
};

// Declares the names of an enumeration, in a function found next to it by argument-dependent
// lookup (a free function in the enumeration's namespace, or a friend of its enclosing class):
//
//     enum class GateType { Rate, Range };
//     inline void DeclareEnum(engine::EnumBuilder<GateType>& e) {
//         e.Value("Rate", GateType::Rate).Value("Range", GateType::Range);
//     }
//
// Authored data then writes either the name ("Range") or the number (1).
template <typename E>
class EnumBuilder {
public:
    explicit EnumBuilder(EnumInfo& info) : _info(info) {}
    EnumBuilder& Value(std::string_view name, E value) {
        _info.values.emplace_back(std::string(name), static_cast<int64_t>(value));
        return *this;
    }

private:
    EnumInfo& _info;
};

template <typename T>
const TypeInfo& TypeRegistry::AddComponent(std::string name) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
    static_assert(!std::is_abstract_v<T>, "only concrete component types can be created from authored data");
    static_assert(detail::DeclaredType<T>,
                  "declare the fields with static void Declare(engine::TypeBuilder<T>&)");
    bool created = false;
    TypeInfo& info = BeginType(TypeKind::Component, typeid(T), TypeNameOf<T>(), std::move(name), created);
    if (created) {
        info._instance = [](Object* object) -> void* {
            return static_cast<T*>(object);
        };
        info._createComponent = []() -> std::unique_ptr<Component> {
            auto component = std::make_unique<T>();
            detail::ComponentTypeKeys::Set(*component, detail::ComponentTypeKey<T>());
            return component;
        };
        info._hooks = detail::HookFlagsOf<T>();
        TypeBuilder<T> builder(*this, info);
        T::Declare(builder);
    }
    return info;
}

template <typename T>
const TypeInfo& TypeRegistry::AddAsset(std::string name) {
    static_assert(std::is_base_of_v<DataAsset, T>, "data assets derive from engine::DataAsset");
    static_assert(!std::is_abstract_v<T>, "only concrete asset types can be created from authored data");
    static_assert(detail::DeclaredType<T>,
                  "declare the fields with static void Declare(engine::TypeBuilder<T>&)");
    bool created = false;
    TypeInfo& info = BeginType(TypeKind::Asset, typeid(T), TypeNameOf<T>(), std::move(name), created);
    if (created) {
        info._instance = [](Object* object) -> void* {
            return static_cast<T*>(object);
        };
        info._createAsset = []() -> std::unique_ptr<DataAsset> {
            return std::make_unique<T>();
        };
        TypeBuilder<T> builder(*this, info);
        T::Declare(builder);
    }
    return info;
}

template <typename T>
const TypeInfo& TypeRegistry::AddRecord(std::string name) {
    static_assert(!std::is_base_of_v<Object, T>, "records are plain values; objects are referenced with Ref");
    static_assert(detail::DeclaredType<T>,
                  "declare the fields with static void Declare(engine::TypeBuilder<T>&)");
    bool created = false;
    TypeInfo& info = BeginType(TypeKind::Record, typeid(T), TypeNameOf<T>(), std::move(name), created);
    if (created) {
        TypeBuilder<T> builder(*this, info);
        T::Declare(builder);
        ValueTypeOf<T>(); // a record added directly can still be made and copied as a value
    }
    return info;
}

template <typename E>
const EnumInfo& TypeRegistry::AddEnum(std::string name) {
    static_assert(std::is_enum_v<E>, "AddEnum takes an enumeration");
    static_assert(detail::DeclaredEnum<E>,
                  "declare the names with void DeclareEnum(engine::EnumBuilder<E>&) next to the enumeration");
    bool created = false;
    EnumInfo& info = BeginEnum(typeid(E), TypeNameOf<E>(), std::move(name), created);
    if (created) {
        EnumBuilder<E> builder(info);
        DeclareEnum(builder);
    }
    return info;
}

template <typename V>
const ValueType& TypeRegistry::ValueTypeOf() {
    if (const ValueType* known = FindValueType(typeid(V))) {
        return *known;
    }
    return detail::BuildValueType<V>(*this);
}

} // namespace engine

#include "engine/data/detail/ValueTypes.h"
