#include "engine/core/Object.h"

#include "engine/core/Runtime.h"

namespace engine {

Object::Object() : _id(Runtime::Get().GetRegistry().Register(this)) {}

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
    if (auto* gameObject = dynamic_cast<GameObject*>(object)) {
        Runtime::Get().GetSceneTree().KeepAcrossLoads(*gameObject);
    } else if (auto* component = dynamic_cast<Component*>(object)) {
        Runtime::Get().GetSceneTree().KeepAcrossLoads(component->GetGameObject());
    }
}

Object* Object::Find(ObjectId id) {
    return Runtime::Get().GetRegistry().Lookup(id);
}

} // namespace engine
