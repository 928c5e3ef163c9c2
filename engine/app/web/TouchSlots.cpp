#include "engine/app/web/TouchSlots.h"

namespace engine {

int TouchSlots::Find(int64_t identifier) const {
    for (int slot = 0; slot < Capacity; ++slot) {
        if (_used[static_cast<size_t>(slot)] && _identifiers[static_cast<size_t>(slot)] == identifier) {
            return slot;
        }
    }
    return -1;
}

int TouchSlots::Acquire(int64_t identifier) {
    if (const int held = Find(identifier); held >= 0) {
        return held;
    }
    for (int slot = 0; slot < Capacity; ++slot) {
        if (!_used[static_cast<size_t>(slot)]) {
            _used[static_cast<size_t>(slot)] = true;
            _identifiers[static_cast<size_t>(slot)] = identifier;
            return slot;
        }
    }
    return -1;
}

int TouchSlots::Release(int64_t identifier) {
    const int slot = Find(identifier);
    if (slot >= 0) {
        _used[static_cast<size_t>(slot)] = false;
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
