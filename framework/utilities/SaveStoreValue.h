/*
 * Maps C++ types onto the three kinds of value the save store accepts, choosing the mapping at
 * compile time by template specialisation. Ints, int lists and vectors go straight through, while
 * bools and enumerations travel as ints. Because those share the int form, an entry written as one
 * of them can be read as another.
 */
#pragma once

#include "engine/core/Vector3.h"
#include "engine/storage/SaveStore.h"

#include <string_view>
#include <type_traits>
#include <vector>

namespace PlimsettGame::Utilities {

// How a value of type T is kept in the save store, which holds ints, int lists and 3D vectors.
// Read returns `fallback` when the key is absent or holds another kind of value. Specialise it
// for a type of your own.
template <typename T, typename = void>
struct SaveStoreValue {
    // The condition depends on T, so it fails only when an unsupported type is actually used, not
    // when this header is parsed.
    static_assert(sizeof(T) == 0, "the save store keeps ints, bools, enumerations, int lists and Vector3; "
                                  "specialise SaveStoreValue to keep another type");
};

template <>
struct SaveStoreValue<int> {
    static int Read(const engine::SaveStore& store, std::string_view key, int fallback) {
        return store.GetInt(key, fallback);
    }
    static void Write(engine::SaveStore& store, std::string_view key, int value) { store.SetInt(key, value); }
};

template <>
struct SaveStoreValue<bool> {
    static bool Read(const engine::SaveStore& store, std::string_view key, bool fallback) {
        // Any stored number but 0 reads as true; the fallback passes through the same 1 or 0 and
        // comes back unchanged.
        return store.GetInt(key, fallback ? 1 : 0) != 0;
    }
    static void Write(engine::SaveStore& store, std::string_view key, bool value) {
        store.SetInt(key, value ? 1 : 0);
    }
};

template <typename E>
struct SaveStoreValue<E, std::enable_if_t<std::is_enum_v<E>>> {
    static E Read(const engine::SaveStore& store, std::string_view key, E fallback) {
        // The number is cast without a check against the enumerators, so renumbering them changes
        // the meaning of existing saves. Enumerators have to fit in an int.
        return static_cast<E>(store.GetInt(key, static_cast<int>(fallback)));
    }
    static void Write(engine::SaveStore& store, std::string_view key, E value) {
        store.SetInt(key, static_cast<int>(value));
    }
};

template <>
struct SaveStoreValue<std::vector<int>> {
    static std::vector<int> Read(const engine::SaveStore& store, std::string_view key,
                                 const std::vector<int>& fallback) {
        return store.GetIntList(key, fallback);
    }
    static void Write(engine::SaveStore& store, std::string_view key, const std::vector<int>& value) {
        store.SetIntList(key, value);
    }
};

template <>
struct SaveStoreValue<engine::Vector3> {
    static engine::Vector3 Read(const engine::SaveStore& store, std::string_view key,
                                const engine::Vector3& fallback) {
        return store.GetVector3(key, fallback);
    }
    static void Write(engine::SaveStore& store, std::string_view key, const engine::Vector3& value) {
        store.SetVector3(key, value);
    }
};

} // namespace PlimsettGame::Utilities
