/*
 * Keeps a list of components per frame hook, with each component storing its own index in every
 * list. Add appends, leaving blanks the entry, and Run calls the hooks and then closes the gaps,
 * rewriting the stored indices.
 */
#include "engine/core/HookLists.h"

#include "engine/core/Component.h"

namespace engine {

HookLists::HookLists() {
    _update.items.reserve(256);
    _fixedUpdate.items.reserve(256);
    _lateUpdate.items.reserve(64);
}

int& HookLists::SlotOf(Component& component, HookSlot hook) {
    switch (hook) {
    case HookSlot::Update:
        return component._updateSlot;
    case HookSlot::FixedUpdate:
        return component._fixedSlot;
    default:
        return component._lateSlot;
    }
}

// A slot of -1 means not listed, so adding a component twice has no effect.
void HookLists::Add(Component& component) {
    auto add = [&component](List& list, int& slot, uint8_t flag) {
        if ((component._hooks & flag) != 0 && slot < 0) {
            slot = static_cast<int>(list.items.size());
            list.items.push_back(&component);
        }
    };
    add(_update, component._updateSlot, HookUpdate);
    add(_fixedUpdate, component._fixedSlot, HookFixedUpdate);
    add(_lateUpdate, component._lateSlot, HookLateUpdate);
}

void HookLists::Run(List& list, HookSlot hook) {
    // Components enabled during the walk join at the end and run next time; removed ones leave a
    // hole that is closed afterwards, keeping the order stable.
    const size_t count = list.items.size();
    for (size_t i = 0; i < count; ++i) {
        // Read by index each time, because a hook that enables a component can grow the vector and
        // move its storage.
        Component* component = list.items[i];
        if (component == nullptr) {
            continue;
        }
        switch (hook) {
        case HookSlot::Update:
            component->Update();
            break;
        case HookSlot::FixedUpdate:
            component->FixedUpdate();
            break;
        default:
            component->LateUpdate();
            break;
        }
    }
    if (!list.dirty) {
        return;
    }
    size_t write = 0;
    for (size_t read = 0; read < list.items.size(); ++read) {
        Component* component = list.items[read];
        if (component == nullptr) {
            continue;
        }
        // The stored index must follow the move, or a later Remove would blank another component.
        // With [A, null, C], C moves from 2 to 1 and the list shrinks to two.
        SlotOf(*component, hook) = static_cast<int>(write);
        list.items[write++] = component;
    }
    list.items.resize(write);
    list.dirty = false;
}

} // namespace engine
