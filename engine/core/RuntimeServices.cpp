#include "engine/core/RuntimeServices.h"

namespace engine {

size_t RuntimeServices::NextIndex() {
    static size_t next = 0;
    return next++;
}

void RuntimeServices::Clear() {
    // A service's slot is cleared before it goes, so the others cannot reach it.
    while (!_owned.empty()) {
        auto service = std::move(_owned.back());
        _owned.pop_back();
        _slots[service.first] = nullptr;
        service.second.reset();
    }
    _slots.clear();
}

} // namespace engine
