#pragma once

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// A module-wide service owned by the runtime (physics world, tween system, renderer state...).
// Created on first use, destroyed in reverse order when the runtime resets.
class RuntimeService {
public:
    virtual ~RuntimeService() = default;
};

// The module services by type: one slot per type, so finding one is an index, not a search.
class RuntimeServices {
public:
    RuntimeServices() = default;
    RuntimeServices(const RuntimeServices&) = delete;
    RuntimeServices& operator=(const RuntimeServices&) = delete;

    template <typename T>
    T& Get() {
        const size_t index = IndexOf<T>();
        if (index >= _slots.size()) {
            _slots.resize(index + 1, nullptr);
        }
        if (_slots[index] == nullptr) {
            auto created = std::make_unique<T>();
            _slots[index] = created.get();
            _owned.emplace_back(index, std::move(created));
        }
        return *static_cast<T*>(_slots[index]);
    }
    template <typename T>
    T* Find() const {
        const size_t index = IndexOf<T>();
        return index < _slots.size() ? static_cast<T*>(_slots[index]) : nullptr;
    }
    // Destroys every service, newest first.
    void Clear();

private:
    static size_t NextIndex();
    template <typename T>
    static size_t IndexOf() {
        static const size_t index = NextIndex();
        return index;
    }

    std::vector<std::pair<size_t, std::unique_ptr<RuntimeService>>> _owned;
    std::vector<RuntimeService*> _slots;
};

} // namespace engine
