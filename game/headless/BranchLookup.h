#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

#include <cstdint>
#include <vector>

namespace Game::Headless {

// The components of one type in the active part of a branch, for code that reads them every
// frame: they are searched again only when the branch's root is another object or its branch
// changed shape (Transform::HierarchyStamp moves when an object arrives, leaves, is switched on or
// off or destroyed, or a component is added or removed), so the list always holds what
// GetComponentsInChildren would find now.
template <typename T>
class BranchLookup {
public:
    explicit BranchLookup(size_t reserved = 64) { _found.reserve(reserved); }

    const std::vector<T*>& All(const engine::GameObject& root) {
        if (Stale(root)) {
            _found.clear();
            root.GetComponentsInChildren<T>(_found);
        }
        return _found;
    }

    // What GetComponentInChildren would find now.
    T* First(const engine::GameObject& root) {
        if (Stale(root)) {
            _found.clear();
            if (T* found = root.GetComponentInChildren<T>()) {
                _found.push_back(found);
            }
        }
        return _found.empty() ? nullptr : _found.front();
    }

private:
    bool Stale(const engine::GameObject& root) {
        const uint64_t stamp = root.GetTransform().HierarchyStamp();
        if (_root.Get() == &root && stamp == _stamp) {
            return false;
        }
        _root = &root;
        _stamp = stamp;
        return true;
    }

    engine::Ref<const engine::GameObject> _root;
    uint64_t _stamp = 0;
    std::vector<T*> _found;
};

} // namespace Game::Headless
