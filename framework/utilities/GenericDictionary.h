#pragma once

#include "engine/data/TypeBuilder.h"
#include "framework/utilities/GenericDictionaryKey.h"

#include <cstddef>
#include <map>
#include <stdexcept>
#include <utility>
#include <vector>

namespace PlimsettGame::Utilities::CustomSerializable {

// A dictionary that authored data writes as an ordered list of key-value pairs. `list` is the
// authored form; every query reads the lookup built from it. After the list is loaded the owner
// calls OnAfterDeserialize (typically in Awake): an absent or repeated key in the list is then
// flagged in keyCollision and left out of the lookup, while staying in the list.
template <typename TKey, typename TValue>
class GenericDictionary {
public:
    struct KeyValuePair {
        TKey key{};
        TValue value{};

        static void Declare(engine::TypeBuilder<KeyValuePair>& type) {
            type.Field("key", &KeyValuePair::key).Field("value", &KeyValuePair::value);
        }
    };
    using Less = typename GenericDictionaryKey<TKey>::Less;
    using Map = std::map<TKey, TValue, Less>;
    using const_iterator = typename Map::const_iterator;

    // The indexer's writable form: assigning sets the key, reading gets it.
    class ValueReference {
    public:
        ValueReference(GenericDictionary& owner, const TKey& key) : _owner(owner), _key(key) {}
        ValueReference& operator=(const TValue& value) {
            _owner.Set(_key, value);
            return *this;
        }
        operator const TValue&() const { return std::as_const(_owner)[_key]; }

    private:
        GenericDictionary& _owner;
        TKey _key;
    };

    std::vector<KeyValuePair> list;
    bool keyCollision = false; // hidden: the last load met an absent or repeated key

    GenericDictionary() = default;

    // Throws std::out_of_range for a missing key.
    const TValue& operator[](const TKey& key) const {
        const auto found = _dict.find(key);
        if (found == _dict.end()) {
            throw std::out_of_range("The given key was not present in the dictionary.");
        }
        return found->second;
    }
    ValueReference operator[](const TKey& key) { return ValueReference(*this, key); }

    // Replaces the pair of a known key where it stands in the list, or appends a new one.
    void Set(const TKey& key, const TValue& value) {
        RequirePresent(key);
        _dict.insert_or_assign(key, value);
        const auto position = _indexByKey.find(key);
        if (position != _indexByKey.end()) {
            list[static_cast<size_t>(position->second)] = KeyValuePair{key, value};
        } else {
            Append(key, value);
        }
    }

    std::vector<TKey> Keys() const {
        std::vector<TKey> keys;
        keys.reserve(_dict.size());
        for (const auto& entry : _dict) {
            keys.push_back(entry.first);
        }
        return keys;
    }
    std::vector<TValue> Values() const {
        std::vector<TValue> values;
        values.reserve(_dict.size());
        for (const auto& entry : _dict) {
            values.push_back(entry.second);
        }
        return values;
    }

    // Throws std::invalid_argument for a key that is already there.
    void Add(const TKey& key, const TValue& value) {
        RequirePresent(key);
        if (!_dict.emplace(key, value).second) {
            throw std::invalid_argument("An item with the same key has already been added.");
        }
        Append(key, value);
    }
    void Add(const KeyValuePair& pair) { Add(pair.key, pair.value); }

    bool ContainsKey(const TKey& key) const { return _dict.find(key) != _dict.end(); }

    bool Remove(const TKey& key) {
        if (_dict.erase(key) == 0) {
            return false;
        }
        const auto position = _indexByKey.find(key);
        if (position != _indexByKey.end()) {
            const int removed = position->second;
            _indexByKey.erase(position);
            list.erase(list.begin() + removed);
            UpdateIndexes(removed);
            // Repeats of the key that the last load skipped would bring it back on the next one.
            for (int i = static_cast<int>(list.size()) - 1; i >= removed; --i) {
                if (SameKey(list[static_cast<size_t>(i)].key, key)) {
                    list.erase(list.begin() + i);
                    UpdateIndexes(i);
                }
            }
        }
        return true;
    }
    // Only when the key holds an equal value.
    bool Remove(const KeyValuePair& pair) { return Contains(pair) && Remove(pair.key); }

    bool TryGetValue(const TKey& key, TValue& value) const {
        const auto found = _dict.find(key);
        if (found == _dict.end()) {
            return false;
        }
        value = found->second;
        return true;
    }

    int Count() const { return static_cast<int>(_dict.size()); }
    bool IsReadOnly() const { return _isReadOnly; }
    void SetIsReadOnly(bool readOnly) { _isReadOnly = readOnly; }

    // Empties the lookup and the list; keyCollision keeps its value.
    void Clear() {
        _dict.clear();
        list.clear();
        _indexByKey.clear();
    }

    bool Contains(const KeyValuePair& pair) const {
        const auto found = _dict.find(pair.key);
        return found != _dict.end() && found->second == pair.value;
    }

    // Copies the pairs, in enumeration order, into consecutive cells of array from arrayIndex.
    void CopyTo(std::vector<KeyValuePair>* array, int arrayIndex) const {
        if (array == nullptr) {
            throw std::invalid_argument("The array cannot be null.");
        }
        if (arrayIndex < 0) {
            throw std::out_of_range("The starting array index cannot be negative.");
        }
        if (static_cast<long long>(array->size()) - arrayIndex < Count()) {
            throw std::invalid_argument("The destination array has fewer elements than the collection.");
        }
        size_t cell = static_cast<size_t>(arrayIndex);
        for (const auto& entry : _dict) {
            (*array)[cell++] = KeyValuePair{entry.first, entry.second};
        }
    }

    // Enumeration follows the lookup's key order, not the list's.
    const_iterator begin() const { return _dict.begin(); }
    const_iterator end() const { return _dict.end(); }

    // After the pair at removedIndex left the list: later positions move down by one.
    void UpdateIndexes(int removedIndex) {
        for (auto& entry : _indexByKey) {
            if (entry.second > removedIndex) {
                --entry.second;
            }
        }
    }

    void OnBeforeSerialize() {}
    void OnAfterDeserialize() {
        _dict.clear();
        _indexByKey.clear();
        keyCollision = false;
        for (size_t i = 0; i < list.size(); ++i) {
            const KeyValuePair& pair = list[i];
            if (GenericDictionaryKey<TKey>::IsAbsent(pair.key) || _dict.find(pair.key) != _dict.end()) {
                keyCollision = true;
                continue;
            }
            _dict.emplace(pair.key, pair.value);
            _indexByKey.emplace(pair.key, static_cast<int>(i));
        }
    }

    static void Declare(engine::TypeBuilder<GenericDictionary>& type) {
        type.Field("list", &GenericDictionary::list).Field("keyCollision", &GenericDictionary::keyCollision);
    }

private:
    // An absent key could be stored but would be dropped by the next load.
    static void RequirePresent(const TKey& key) {
        if (GenericDictionaryKey<TKey>::IsAbsent(key)) {
            throw std::invalid_argument("The key cannot be absent.");
        }
    }
    static bool SameKey(const TKey& a, const TKey& b) { return !Less()(a, b) && !Less()(b, a); }
    void Append(const TKey& key, const TValue& value) {
        list.push_back(KeyValuePair{key, value});
        _indexByKey.insert_or_assign(key, static_cast<int>(list.size()) - 1);
    }

    std::map<TKey, int, Less> _indexByKey;
    Map _dict;
    bool _isReadOnly = false;
};

} // namespace PlimsettGame::Utilities::CustomSerializable
