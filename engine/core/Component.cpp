/*
 * Forwards a component's name, tag and transform to its game object, and its routines and
 * activation changes to the runtime's scheduler and life cycle. The forwarding calls dereference
 * the game object unchecked, so the component must already be attached.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeName.h"

namespace engine {

Component::~Component() = default;

Transform& Component::GetTransform() const {
    return _gameObject->GetTransform();
}

const std::string& Component::Name() const {
    return _gameObject->Name();
}

void Component::SetName(std::string name) {
    _gameObject->SetName(std::move(name));
}

std::string_view Component::TypeName() const {
    // typeid on the dereferenced object yields the most derived type; the qualifier is needed
    // because the member of the same name hides the free function.
    return engine::TypeName(typeid(*this));
}

bool Component::CompareTag(std::string_view tag) const {
    return _gameObject->CompareTag(tag);
}

bool Component::IsActiveAndEnabled() const {
    return _enabled && !IsBeingDestroyed() && _gameObject != nullptr && _gameObject->ActiveInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) {
        return;
    }
    _enabled = enabled;
    // The flag is already stored, so a change made before awakening or on an inactive object still
    // counts in IsActiveAndEnabled; only the life-cycle call is skipped.
    if (_gameObject == nullptr || !_awoken || IsBeingDestroyed() || !_gameObject->ActiveInHierarchy()) {
        return;
    }
    if (enabled) {
        Runtime::Get().GetLifeCycle().OnComponentActivated(*this);
    } else {
        Runtime::Get().GetLifeCycle().OnComponentDeactivated(*this);
    }
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return Runtime::Get().GetScheduler().StartRoutine(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
    Runtime::Get().GetScheduler().StopRoutine(handle);
}

void Component::StopAllRoutines() {
    Runtime::Get().GetScheduler().StopRoutinesOf(*this);
}

} // namespace engine
