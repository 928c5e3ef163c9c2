#pragma once

#include "engine/core/Object.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace engine {

struct OperationInfo;

// Where the argument of one call comes from.
enum class ResponseArgument : uint8_t { None, Payload, Bool, Int, Float, String, Object };

// One authored callback: a target (scene object, component or asset), one of its registered
// operations, and the argument to pass.
struct ResponseEntry {
    Ref<Object> target;
    const OperationInfo* operation = nullptr;
    ResponseArgument argument = ResponseArgument::None;
    bool boolValue = false;
    int intValue = 0;
    float floatValue = 0.0f;
    std::string stringValue;
    Ref<Object> objectValue;
};

// An authored list of callbacks invoked as a unit, in list order. A call whose target has been
// destroyed is skipped. Authored data binds entries by operation name (see ResourceStore); code
// binds them with AddCall, which logs an error and returns false for an unknown operation or
// an argument of the wrong type.
class ResponseListBase {
public:
    size_t Count() const { return _entries.size(); }
    bool Empty() const { return _entries.empty(); }
    const ResponseEntry& EntryAt(size_t index) const { return _entries[index]; }
    ResponseEntry& EntryAt(size_t index) { return _entries[index]; }
    void Clear() { _entries.clear(); }
    // Appends an entry that is already bound (the content loader's form).
    void AddEntry(ResponseEntry entry) { _entries.push_back(std::move(entry)); }
    void Resize(size_t count) { _entries.resize(count); }

    // Calls `operation` on `target` with no argument.
    bool AddCall(Object& target, std::string_view operation);
    // Calls `operation` on `target` with a constant: bool, int or an enumeration, float, string,
    // or an object.
    template <typename A>
    bool AddCall(Object& target, std::string_view operation, const A& constant) {
        ResponseEntry entry;
        if constexpr (std::is_same_v<A, bool>) {
            entry.argument = ResponseArgument::Bool;
            entry.boolValue = constant;
        } else if constexpr (std::is_same_v<A, int> || std::is_enum_v<A>) {
            entry.argument = ResponseArgument::Int;
            entry.intValue = static_cast<int>(constant);
        } else if constexpr (std::is_same_v<A, float>) {
            entry.argument = ResponseArgument::Float;
            entry.floatValue = constant;
        } else if constexpr (std::is_convertible_v<const A&, std::string_view>) {
            entry.argument = ResponseArgument::String;
            entry.stringValue = std::string(std::string_view(constant));
        } else {
            static_assert(std::is_base_of_v<Object, A>,
                          "a constant is a bool, int, enumeration, float, string or object");
            entry.argument = ResponseArgument::Object;
            entry.objectValue = Ref<Object>(const_cast<A&>(constant));
        }
        return Bind(target, operation, std::move(entry), nullptr);
    }

protected:
    bool Bind(Object& target, std::string_view operation, ResponseEntry entry, const std::type_info* payload);
    void InvokeWith(const void* payload) const;

private:
    std::vector<ResponseEntry> _entries;
};

// A response list passing the raised value of type T to entries that ask for it; entries may
// also pass a constant or nothing.
template <typename T = void>
class ResponseList : public ResponseListBase {
public:
    using Payload = T;
    void Invoke(const T& payload) const { InvokeWith(&payload); }
    // Calls `operation` on `target` with the raised value.
    bool AddPayloadCall(Object& target, std::string_view operation) {
        ResponseEntry entry;
        entry.argument = ResponseArgument::Payload;
        return Bind(target, operation, std::move(entry), &typeid(T));
    }
};

template <>
class ResponseList<void> : public ResponseListBase {
public:
    using Payload = void;
    void Invoke() const { InvokeWith(nullptr); }
};

} // namespace engine
