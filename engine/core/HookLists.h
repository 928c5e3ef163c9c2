#pragma once

#include "engine/core/Component.h"

#include <cstdint>
#include <vector>

namespace engine {

// One list per per-frame hook (update, fixed update, late update) of the enabled, started
// components that override it, so a component without the hook costs nothing in a frame.
class HookLists {
public:
    HookLists();
    HookLists(const HookLists&) = delete;
    HookLists& operator=(const HookLists&) = delete;

    // Joins the lists of the hooks the component's type overrides; leaving is constant time.
    void Add(Component& component);
    // Inline: destroying a level removes every component twice (disabled, then gone).
    void Remove(Component& component) {
        Leave(_update, component._updateSlot);
        Leave(_fixedUpdate, component._fixedSlot);
        Leave(_lateUpdate, component._lateSlot);
    }

    void RunFixedUpdate() { Run(_fixedUpdate, HookSlot::FixedUpdate); }
    void RunUpdate() { Run(_update, HookSlot::Update); }
    void RunLateUpdate() { Run(_lateUpdate, HookSlot::LateUpdate); }

private:
    enum class HookSlot { Update, FixedUpdate, LateUpdate };
    struct List {
        std::vector<Component*> items;
        bool dirty = false;
    };

    static int& SlotOf(Component& component, HookSlot hook);
    static void Leave(List& list, int& slot) {
        if (slot >= 0) {
            list.items[static_cast<size_t>(slot)] = nullptr;
            list.dirty = true;
            slot = -1;
        }
    }
    void Run(List& list, HookSlot hook);

    List _update;
    List _fixedUpdate;
    List _lateUpdate;
};

} // namespace engine
