#pragma once

#include "engine/data/TypeBuilder.h"

#include <cstdint>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>

namespace PlimsettGame::FiniteStateMachineSystem {

// One value of an owner's state enumeration, with its enumeration type erased: two keys are the
// same state only when both the enumeration and the number match. The member's name comes from
// the enumeration's DeclareEnum, so log lines read "Walk" rather than "1".
class StateKey {
public:
    constexpr StateKey() = default;
    template <typename E, typename = std::enable_if_t<std::is_enum_v<E>>>
    constexpr StateKey(E value) // NOLINT: states are written as plain enumeration values
        : _type(&typeid(E)), _value(static_cast<int64_t>(value)), _nameOf(&NameOf<E>) {}

    // False for the empty key (a machine that was never initialised has no current state).
    bool IsSet() const { return _type != nullptr; }
    int64_t Value() const { return _value; }
    template <typename E>
    bool Is() const {
        return _type != nullptr && *_type == typeid(E);
    }
    template <typename E>
    E As() const {
        return static_cast<E>(_value);
    }

    // The enumeration member's name, or the number for a value the enumeration does not declare.
    std::string Name() const { return _nameOf != nullptr ? _nameOf(_value) : std::string(); }

    bool operator==(const StateKey& other) const { return _value == other._value && SameType(other); }
    bool operator<(const StateKey& other) const {
        const std::type_index self =
            _type != nullptr ? std::type_index(*_type) : std::type_index(typeid(void));
        const std::type_index that =
            other._type != nullptr ? std::type_index(*other._type) : std::type_index(typeid(void));
        if (self != that) {
            return self < that;
        }
        return _value < other._value;
    }

private:
    bool SameType(const StateKey& other) const {
        if (_type == nullptr || other._type == nullptr) {
            return _type == other._type;
        }
        return *_type == *other._type;
    }

    template <typename E>
    static std::string NameOf(int64_t value) {
        if constexpr (engine::detail::DeclaredEnum<E>) {
            engine::EnumInfo info;
            engine::EnumBuilder<E> builder(info);
            DeclareEnum(builder);
            if (const std::string* name = info.NameOf(value)) {
                return *name;
            }
        }
        return std::to_string(value);
    }

    const std::type_info* _type = nullptr;
    int64_t _value = 0;
    std::string (*_nameOf)(int64_t) = nullptr;
};

} // namespace PlimsettGame::FiniteStateMachineSystem
