#pragma once

#include "engine/core/Vector3.h"
#include "engine/physics/Collision.h"

#include <array>

#include <cstdint>
#include <vector>

namespace engine {

// The pairs of colliders in contact, keyed by the two colliders' slots, with what the next
// round of events needs to know. Entries sit in a dense array (stable order for replays) behind
// an open-addressing index; nothing is allocated once both have grown to the scene's size.
class ContactTable {
public:
    enum class Kind : uint8_t { Trigger, Solid };

    struct Contact {
        uint64_t key = 0;
        uint32_t slotA = 0;
        uint32_t slotB = 0;
        uint32_t generationA = 0;
        uint32_t generationB = 0;
        uint32_t lastStep = 0;
        Kind kind = Kind::Trigger;
        bool overlapsAtEnd = false; // false: seen only along the way of a fast mover
        bool notified = false;      // its enter has gone out
        // Solid contacts, seen from A: normals point from B toward A.
        std::array<ContactPoint, Collision::MaxContacts> points{};
        int pointCount = 0;
        Vector3 impulse;          // on A
        Vector3 relativeVelocity; // B's velocity minus A's, before the step
    };

    static uint64_t MakeKey(uint32_t slotA, uint32_t slotB, Kind kind) {
        return (static_cast<uint64_t>(kind == Kind::Solid ? 1u : 0u) << 63) |
               (static_cast<uint64_t>(slotA) << 32) | static_cast<uint64_t>(slotB);
    }

    ContactTable();

    Contact* Find(uint64_t key);
    // The entry for the key, added (zeroed apart from key and slots) when absent.
    Contact& FindOrAdd(uint64_t key, uint32_t slotA, uint32_t slotB, Kind kind, bool& added);
    // Removes the entry at a dense index; the last entry takes its place.
    void RemoveAt(size_t index);
    void Clear();

    size_t Size() const { return _entries.size(); }
    Contact& At(size_t index) { return _entries[index]; }
    const Contact& At(size_t index) const { return _entries[index]; }

private:
    size_t SlotOf(uint64_t key) const;
    void Grow();

    std::vector<Contact> _entries;
    std::vector<int32_t> _index; // dense index per bucket, -1 when empty
    size_t _mask = 0;
};

} // namespace engine
