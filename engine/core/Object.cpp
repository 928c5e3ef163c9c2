/*
 * Ties an object's life to the engine: memory comes from the slab allocator, identity from the
 * registry, and destruction requests go to the scheduler or life cycle.
 */
#include "engine/core/Object.h"

#include "engine/core/Runtime.h"
#include "engine/core/SlabAllocator.h"

namespace engine {

void* Object::operator new(size_t bytes) {
    return SlabAllocator::Allocate(bytes);
}

// The destructor is virtual, so bytes is the size of the most derived type, matching what was
// allocated.
void Object::operator delete(void* block, size_t bytes) noexcept {
    SlabAllocator::Free(block, bytes);
}

// Registration runs before derived constructors, so the id already resolves while the object is
// half built.
Object::Object(Kind kind) : _id(Runtime::Get().GetRegistry().Register(this)), _kind(kind) {}

Object::~Object() {
    Runtime::Get().GetRegistry().Unregister(this);
}

void Object::Destroy(Object* object, float delay) {
    if (object != nullptr) {
        Runtime::Get().GetScheduler().QueueDestroy(object, delay);
    }
}

void Object::DestroyImmediate(Object* object) {
    if (object != nullptr) {
        Runtime::Get().GetLifeCycle().DestroyNow(object);
    }
}

void Object::DontDestroyOnLoad(Object* object) {
    if (object == nullptr) {
        return;
    }
    // The kind tag makes the static_cast valid. A component keeps its whole game object; other
    // kinds are ignored.
    if (object->ObjectKind() == Kind::GameObject) {
        Runtime::Get().GetSceneTree().KeepAcrossLoads(*static_cast<GameObject*>(object));
    } else if (object->ObjectKind() == Kind::Component) {
        Runtime::Get().GetSceneTree().KeepAcrossLoads(static_cast<Component*>(object)->GetGameObject());
    }
}

Object* Object::Find(ObjectId id) {
    return Runtime::Get().GetRegistry().Lookup(id);
}

} // namespace engine
