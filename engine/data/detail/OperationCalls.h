/*
 * Describes the single argument of a registered member function and wraps the function so it can
 * be called on a plain Object. DescribeArgument records the kind, C++ type and display name that
 * response binding later compares with authored arguments. MemberCall performs the call, receiving
 * its argument as an untyped pointer and casting it back. Both sides classify the parameter type
 * with the same traits, so a change to a trait alters what is accepted and how it is passed
 * together.
 */
#pragma once

// Part of TypeBuilder.h: how a registered member function is described and called.

#include "engine/core/Object.h"
#include "engine/core/TypeName.h"
#include "engine/data/TypeInfo.h"

#include <string>
#include <type_traits>
#include <typeinfo>

namespace engine {
class TypeRegistry;
}

namespace engine::detail {

// The parameter type without its reference and const, so that `int`, `const int` and `const int&`
// are all treated as int.
template <typename A>
using Bare = std::remove_cv_t<std::remove_reference_t<A>>;

// Object arguments arrive as a pointer to the class or a reference to it.
template <typename A>
constexpr bool IsObjectPointer =
    std::is_pointer_v<Bare<A>>&& std::is_base_of_v<Object, std::remove_cv_t<std::remove_pointer_t<Bare<A>>>>;
template <typename A>
constexpr bool IsObjectReference = std::is_reference_v<A>&& std::is_base_of_v<Object, Bare<A>>;

template <typename A>
using ObjectClass =
    std::conditional_t<IsObjectPointer<A>, std::remove_cv_t<std::remove_pointer_t<Bare<A>>>, Bare<A>>;

// Instantiated for each object argument class and stored as a plain function pointer, which lets
// code that knows only Object test for U or a class derived from it.
template <typename U>
bool AcceptsObject(const Object& object) {
    return dynamic_cast<const U*>(&object) != nullptr;
}

template <typename A>
void DescribeArgument(OperationInfo& operation, TypeRegistry& registry) {
    if constexpr (std::is_void_v<A>) {
        operation.argument = ArgumentKind::None;
    } else {
        using D = Bare<A>;
        // A non-const reference is allowed only for object classes, which are passed as the live
        // object. Values are handed over as const, so an operation could not write back through
        // one.
        static_assert(!std::is_reference_v<A> || std::is_const_v<std::remove_reference_t<A>> ||
                          IsObjectReference<A>,
                      "operations take their argument by value or by const reference");
        if constexpr (IsObjectPointer<A> || IsObjectReference<A>) {
            using U = ObjectClass<A>;
            operation.argument = ArgumentKind::Object;
            operation.argumentType = &typeid(U);
            operation.argumentName = std::string(ShortTypeNameOf<U>());
            operation.acceptsObject = &AcceptsObject<U>;
        } else {
            // The exact type is kept beside the kind because a raised payload is matched by type
            // identity: an enum shares the Int kind but not the type of int.
            operation.argumentType = &typeid(D);
            if constexpr (std::is_same_v<D, bool>) {
                operation.argument = ArgumentKind::Bool;
                operation.argumentName = "bool";
            } else if constexpr (std::is_same_v<D, int>) {
                operation.argument = ArgumentKind::Int;
                operation.argumentName = "int";
            } else if constexpr (std::is_enum_v<D>) {
                operation.argument = ArgumentKind::Int;
                // Only a declared enum gets its table of names. Without one, content can give the
                // value as a number but not by name.
                if constexpr (DeclaredEnum<D>) {
                    operation.enumeration = &registry.template AddEnum<D>();
                    operation.argumentName = operation.enumeration->name;
                } else {
                    operation.argumentName = std::string(ShortTypeNameOf<D>());
                }
            } else if constexpr (std::is_same_v<D, float>) {
                operation.argument = ArgumentKind::Float;
                operation.argumentName = "float";
            } else if constexpr (std::is_same_v<D, std::string>) {
                operation.argument = ArgumentKind::String;
                operation.argumentName = "string";
            } else {
                // No authored literal matches this kind, so such an operation can be bound only to
                // a payload of exactly this type.
                operation.argument = ArgumentKind::Other;
                operation.argumentName = std::string(ShortTypeNameOf<D>());
            }
        }
    }
}

// Calls `method` on a target of class T. A target of another class, or a missing object
// argument passed by reference, skips the call.
template <typename T, typename A, typename M>
class MemberCall final : public OperationCall {
public:
    explicit MemberCall(M method) : _method(method) {}

    // What `argument` points to depends on A: for object parameters it is the address of an
    // Object*, for other parameters the address of a Bare<A>. A null `argument` skips a by-value
    // call but reaches a pointer parameter as nullptr.
    void Call(Object& target, const void* argument) const override {
        T* self = dynamic_cast<T*>(&target);
        if (self == nullptr) {
            return;
        }
        if constexpr (std::is_void_v<A>) {
            (self->*_method)();
        } else if constexpr (IsObjectPointer<A>) {
            // The pointed-to variable must be declared as Object*, not as a pointer to a derived
            // class. The dynamic_cast that follows does the narrowing and yields null for an
            // object of another class.
            Object* object = argument != nullptr ? *static_cast<Object* const*>(argument) : nullptr;
            (self->*_method)(object != nullptr ? dynamic_cast<ObjectClass<A>*>(object) : nullptr);
        } else if constexpr (IsObjectReference<A>) {
            Object* object = argument != nullptr ? *static_cast<Object* const*>(argument) : nullptr;
            auto* typed = object != nullptr ? dynamic_cast<ObjectClass<A>*>(object) : nullptr;
            if (typed != nullptr) {
                (self->*_method)(*typed);
            }
        } else if (argument != nullptr) {
            (self->*_method)(*static_cast<const Bare<A>*>(argument));
        }
    }

    // Takes the number directly, converting it to the enum where A is one. For other argument
    // types, including bool and float, the body compiles to nothing and the call has no effect.
    void CallWithInt(Object& target, int argument) const override {
        if constexpr (!std::is_void_v<A>) {
            if constexpr (std::is_same_v<Bare<A>, int> || std::is_enum_v<Bare<A>>) {
                if (T* self = dynamic_cast<T*>(&target)) {
                    (self->*_method)(static_cast<Bare<A>>(argument));
                }
            }
        }
    }

private:
    M _method;
};

} // namespace engine::detail
