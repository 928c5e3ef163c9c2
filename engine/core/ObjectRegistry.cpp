#include "engine/core/ObjectRegistry.h"

#include "engine/core/GameObject.h"
#include "engine/core/SlabAllocator.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {
// Generations come from one process-wide counter, so an id never matches a later object, not even
// one made by a fresh runtime after a reset (weak references held in statics outlive runtimes).
uint32_t NextGeneration() {
    static uint32_t generation = 0;
    ++generation;
    if (generation == 0) {
        generation = 1; // 0 means "no object" in a Ref
    }
    return generation;
}
} // namespace

ObjectRegistry::ObjectRegistry() {
    _slots.reserve(1024);
    _freeSlots.reserve(1024);
    _objects.reserve(1024);
}

void ObjectRegistry::AddSlot() {
    const auto index = static_cast<uint32_t>(_slots.size());
    _slots.push_back({nullptr, NextGeneration()});
    _freeSlots.resize(_slots.size());
    _freeSlots[_freeCount++] = index;
}

void ObjectRegistry::Unregister(Object* object) {
    const ObjectId id = object->_id;
    if (id.index >= _slots.size()) {
        return;
    }
    Slot& slot = _slots[id.index];
    if (slot.object != object || slot.generation != id.generation) {
        return;
    }
    slot.object = nullptr;
    slot.generation = NextGeneration();
    // A slot is free at most once, so there is room.
    _freeSlots[_freeCount++] = id.index;
}

void ObjectRegistry::ReserveObjects(size_t count) {
    SlabAllocator::Reserve(sizeof(GameObject), count);
    SlabAllocator::Reserve(sizeof(Transform), count);
    SlabAllocator::Reserve(GameObject::InitialComponentCapacity * sizeof(std::unique_ptr<Component>), count);
}

GameObject& ObjectRegistry::Adopt(std::unique_ptr<GameObject> object) {
    GameObject& adopted = *object;
    adopted._storeIndex = static_cast<int>(_objects.size());
    _objects.push_back(std::move(object));
    return adopted;
}

void ObjectRegistry::Retire(GameObject& object) {
    const size_t index = static_cast<size_t>(object._storeIndex);
    if (index >= _objects.size() || _objects[index].get() != &object) {
        return;
    }
    // The last object takes the freed place, so removal stays constant time.
    std::unique_ptr<GameObject> owned = std::move(_objects[index]);
    if (index + 1 != _objects.size()) {
        _objects[index] = std::move(_objects.back());
        _objects[index]->_storeIndex = static_cast<int>(index);
    }
    _objects.pop_back();
    owned->_storeIndex = -1;
    _retiredObjects.push_back(std::move(owned));
}

void ObjectRegistry::Retire(std::unique_ptr<Component> component) {
    if (component) {
        _retiredComponents.push_back(std::move(component));
    }
}

void ObjectRegistry::FreeRetired() {
    _retiredComponents.clear();
    _retiredObjects.clear();
}

} // namespace engine
