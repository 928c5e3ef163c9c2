#pragma once

#include "engine/core/Object.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Component;
class GameObject;

// Who is alive: an id for every engine object (a slot and a generation, so a weak reference to
// something destroyed reads as null) and the store that owns every scene object. Destroyed
// objects and components are kept here until the frame ends, since the hook that destroyed them
// may still be running.
class ObjectRegistry {
public:
    ObjectRegistry();
    ObjectRegistry(const ObjectRegistry&) = delete;
    ObjectRegistry& operator=(const ObjectRegistry&) = delete;

    // Inline: every object and component registers, thousands of them in a level load.
    ObjectId Register(Object* object) {
        if (_freeCount == 0) {
            AddSlot();
        }
        const uint32_t index = _freeSlots[--_freeCount];
        Slot& slot = _slots[index];
        slot.object = object;
        return {index, slot.generation};
    }
    void Unregister(Object* object);
    Object* Lookup(ObjectId id) const {
        if (id.index >= _slots.size()) {
            return nullptr;
        }
        const Slot& slot = _slots[id.index];
        return slot.generation == id.generation ? slot.object : nullptr;
    }

    // Room for `count` more scene objects with their transforms and component lists, so that an
    // instance of known size takes its memory in one step.
    static void ReserveObjects(size_t count);

    // Takes ownership of a new scene object.
    GameObject& Adopt(std::unique_ptr<GameObject> object);
    // Moves a destroyed object out of the store; its memory lasts until FreeRetired.
    void Retire(GameObject& object);
    void Retire(std::unique_ptr<Component> component);
    void FreeRetired();

    const std::vector<std::unique_ptr<GameObject>>& Objects() const { return _objects; }

    // Every live component of type T (also interfaces) in the store, in creation order.
    template <typename T>
    void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const {
        for (const auto& object : _objects) {
            CollectFrom<T>(*object, out, includeInactive);
        }
    }
    template <typename T>
    T* FindObjectOfType(bool includeInactive = false) const {
        std::vector<T*> found;
        FindObjectsOfType<T>(found, includeInactive);
        return found.empty() ? nullptr : found.front();
    }

private:
    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 1;
    };

    template <typename T>
    static void CollectFrom(const GameObject& object, std::vector<T*>& out, bool includeInactive);

    // A new slot, waiting as a freed one would.
    void AddSlot();

    std::vector<Slot> _slots;
    // Free slot indexes, the last freed on top. Its first _freeCount entries count; it is as long
    // as _slots, so freeing a slot never grows it.
    std::vector<uint32_t> _freeSlots;
    size_t _freeCount = 0;
    std::vector<std::unique_ptr<GameObject>> _objects;
    std::vector<std::unique_ptr<GameObject>> _retiredObjects;
    std::vector<std::unique_ptr<Component>> _retiredComponents;
};

} // namespace engine

#include "engine/core/GameObject.h"

namespace engine {

template <typename T>
void ObjectRegistry::CollectFrom(const GameObject& object, std::vector<T*>& out, bool includeInactive) {
    if (object.IsBeingDestroyed() || (!includeInactive && !object.ActiveInHierarchy())) {
        return;
    }
    object.GetComponents<T>(out);
}

} // namespace engine
