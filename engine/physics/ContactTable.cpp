/*
 * Maps a pair key to a contact through a hash index with linear probing over a dense array. SlotOf
 * does the lookup for Find, FindOrAdd and RemoveAt, and yields either the key's bucket or the
 * empty one where it belongs. The bucket count stays a power of two for _mask, and at most half
 * the buckets are filled, so a probe always meets an empty one.
 */
#include "engine/physics/ContactTable.h"

namespace engine {

namespace {
constexpr size_t InitialBuckets = 1024;

// The shifts fold the high half of the key, which holds slotA and the kind, into the low bits that
// _mask keeps.
size_t Hash(uint64_t key) {
    key ^= key >> 33;
    key *= 0xff51afd7ed558ccdull;
    key ^= key >> 33;
    return static_cast<size_t>(key);
}
} // namespace

ContactTable::ContactTable() {
    _index.assign(InitialBuckets, -1);
    _mask = InitialBuckets - 1;
    _entries.reserve(InitialBuckets / 2);
}

size_t ContactTable::SlotOf(uint64_t key) const {
    size_t bucket = Hash(key) & _mask;
    while (true) {
        const int32_t at = _index[bucket];
        if (at < 0 || _entries[static_cast<size_t>(at)].key == key) {
            return bucket;
        }
        bucket = (bucket + 1) & _mask;
    }
}

ContactTable::Contact* ContactTable::Find(uint64_t key) {
    const int32_t at = _index[SlotOf(key)];
    return at >= 0 ? &_entries[static_cast<size_t>(at)] : nullptr;
}

// The returned reference holds only until a later add, RemoveAt or Clear, which may move or drop
// entries.
ContactTable::Contact& ContactTable::FindOrAdd(uint64_t key, uint32_t slotA, uint32_t slotB, Kind kind,
                                               bool& added) {
    size_t bucket = SlotOf(key);
    if (_index[bucket] >= 0) {
        added = false;
        return _entries[static_cast<size_t>(_index[bucket])];
    }
    // With 1024 buckets, the 513th entry gives 1026 and doubles the index. The bucket found
    // earlier is then stale and is looked up again.
    if ((_entries.size() + 1) * 2 > _index.size()) {
        Grow();
        bucket = SlotOf(key);
    }
    added = true;
    _index[bucket] = static_cast<int32_t>(_entries.size());
    Contact& contact = _entries.emplace_back();
    contact.key = key;
    contact.slotA = slotA;
    contact.slotB = slotB;
    contact.kind = kind;
    return contact;
}

void ContactTable::RemoveAt(size_t index) {
    // Backward-shift deletion keeps every probe chain unbroken without tombstones.
    size_t hole = SlotOf(_entries[index].key);
    size_t next = (hole + 1) & _mask;
    while (_index[next] >= 0) {
        // With the hole at 5 and next at 7, an entry with home 6 stays, while one with home 5
        // moves back, since a probe from 5 would stop at the gap.
        const size_t home = Hash(_entries[static_cast<size_t>(_index[next])].key) & _mask;
        // Move the entry back when its home does not lie cyclically within (hole, next].
        const bool homeInRange = hole <= next ? (home > hole && home <= next) : (home > hole || home <= next);
        if (!homeInRange) {
            _index[hole] = _index[next];
            hole = next;
        }
        next = (next + 1) & _mask;
    }
    _index[hole] = -1;

    const size_t last = _entries.size() - 1;
    if (index != last) {
        // Must come before pop_back, because SlotOf compares keys through _entries.
        _index[SlotOf(_entries[last].key)] = static_cast<int32_t>(index);
        _entries[index] = _entries[last];
    }
    _entries.pop_back();
}

void ContactTable::Clear() {
    _entries.clear();
    _index.assign(_index.size(), -1);
}

void ContactTable::Grow() {
    _index.assign(_index.size() * 2, -1);
    _mask = _index.size() - 1;
    // Keys are already unique, so finding an empty bucket is enough.
    for (size_t i = 0; i < _entries.size(); ++i) {
        size_t bucket = Hash(_entries[i].key) & _mask;
        while (_index[bucket] >= 0) {
            bucket = (bucket + 1) & _mask;
        }
        _index[bucket] = static_cast<int32_t>(i);
    }
    _entries.reserve(_index.size() / 2);
}

} // namespace engine
