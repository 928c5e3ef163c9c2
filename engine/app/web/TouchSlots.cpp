/*
 * Maps browser identifiers to small ids through two parallel arrays, where the position in the
 * arrays is the id. A released slot keeps its old identifier, so the used flag must be checked
 * along with it.
 */
#include "engine/app/web/TouchSlots.h"

#include <cstddef>

namespace engine {

int TouchSlots::Find(int64_t identifier) const {
    for (std::size_t slot = 0; slot < _used.size(); ++slot) {
        if (_used[slot] && _identifiers[slot] == identifier) {
            return static_cast<int>(slot);
        }
    }
    return -1;
}

int TouchSlots::Acquire(int64_t identifier) {
    // A repeated press keeps its slot, so one identifier cannot occupy two.
    if (const int held = Find(identifier); held >= 0) {
        return held;
    }
    for (std::size_t slot = 0; slot < _used.size(); ++slot) {
        if (!_used[slot]) {
            _used[slot] = true;
            _identifiers[slot] = identifier;
            return static_cast<int>(slot);
        }
    }
    return -1;
}

int TouchSlots::Release(int64_t identifier) {
    const int slot = Find(identifier);
    if (slot >= 0) {
        _used[static_cast<std::size_t>(slot)] = false;
    }
    return slot;
}

void TouchSlots::Clear() {
    _used.fill(false);
}

int TouchSlots::Count() const {
    int count = 0;
    for (const bool used : _used) {
        count += used ? 1 : 0;
    }
    return count;
}

} // namespace engine
