#pragma once

#include "engine/core/Object.h"

#include <functional>

namespace PlimsettGame::Utilities::CustomSerializable {

// How a GenericDictionary orders its keys and which key counts as absent. Plain values are
// never absent and order with <; references and pointers are absent when they point nowhere.
template <typename TKey>
struct GenericDictionaryKey {
    static bool IsAbsent(const TKey& /*key*/) { return false; }
    struct Less {
        bool operator()(const TKey& a, const TKey& b) const { return std::less<TKey>()(a, b); }
    };
};

template <typename T>
struct GenericDictionaryKey<T*> {
    static bool IsAbsent(T* key) { return key == nullptr; }
    using Less = std::less<T*>;
};

template <typename T>
struct GenericDictionaryKey<engine::Ref<T>> {
    static bool IsAbsent(const engine::Ref<T>& key) { return !key; }
    struct Less {
        bool operator()(const engine::Ref<T>& a, const engine::Ref<T>& b) const {
            const engine::ObjectId left = a.Id();
            const engine::ObjectId right = b.Id();
            return left.index != right.index ? left.index < right.index : left.generation < right.generation;
        }
    };
};

} // namespace PlimsettGame::Utilities::CustomSerializable
