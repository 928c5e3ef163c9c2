/*
 * Delivers the events that a step of playback passed to the components beside the Animator.
 * Handlers are free to change the object, so the state they may affect is looked up again as the
 * loops go on: whether the Animator is active, the clip, the number of components. After each call
 * the Animator's id is checked, and the result tells the caller whether it still exists.
 */
#include "engine/anim/AnimationEventDispatch.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/anim/IAnimationEventReceiver.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/data/TypeRegistry.h"

#include <string>

namespace engine {

namespace {

// The registered operation without argument that an event of this name calls on a component.
const OperationInfo* EventOperation(const Component& component, std::string_view name) {
    const TypeRegistry* types = TypeRegistry::Find();
    // typeid gives the component's actual class, not Component. Without a registry or an entry for
    // that class there is no operation to call.
    const TypeInfo* type = types != nullptr ? types->Find(typeid(component)) : nullptr;
    if (type == nullptr) {
        return nullptr;
    }
    for (const OperationInfo& operation : type->Operations()) {
        if (operation.argument == ArgumentKind::None && operation.name == name) {
            return &operation;
        }
    }
    return nullptr;
}

} // namespace

bool DispatchAnimationEvents(Animator& animator, const std::vector<AnimatorPendingEvent>& events) {
    // Read up front, since the Animator may be gone by the time the id is needed.
    const ObjectId self = animator.Id();
    for (size_t i = 0; i < events.size(); ++i) {
        // Checked between events only: if a handler disables the Animator, the remaining
        // components still get the event under way.
        if (!animator.IsActiveAndEnabled()) {
            break;
        }
        const AnimatorPendingEvent pending = events[i];
        const auto* clip = static_cast<const AnimationClip*>(Object::Find(pending.clip));
        // The entry holds just an id and an index, so the clip may be gone or have fewer events by
        // now; such an entry is skipped.
        if (clip == nullptr || pending.index >= static_cast<int>(clip->Events().size())) {
            continue;
        }
        const std::string_view name = clip->Events()[static_cast<size_t>(pending.index)].name;
        GameObject& object = animator.GetGameObject();
        bool received = false;
        for (size_t k = 0; k < object.ComponentCount(); ++k) {
            Component& component = object.ComponentAt(k);
            if (!component.Enabled() || component.IsBeingDestroyed()) {
                continue;
            }
            // The interface wins: a component that also has an operation of this name gets one
            // call, not two.
            if (auto* receiver = dynamic_cast<IAnimationEventReceiver*>(&component)) {
                receiver->OnAnimationEvent(name);
            } else if (const OperationInfo* operation = EventOperation(component, name)) {
                operation->call->Call(component, nullptr);
            } else {
                continue;
            }
            received = true;
            // A handler may have destroyed this object outright: touch nothing of it then.
            if (Object::Find(self) != &animator) {
                return false;
            }
        }
        // FirstTime records what it is asked, so it must run only for events nobody received. The
        // key is the clip, so other Animators playing it stay silent afterwards.
        if (!received && Runtime::Get().Service<AnimationSystem>().FirstTime(
                             clip->Id(), AnimatorWarning::NoReceiver, name)) {
            Log::Warning(animator.TypeName(), "Animator on '" + animator.Name() + "': event '" +
                                                  std::string(name) + "' of clip '" + clip->Name() +
                                                  "' has no receiver on the object");
        }
    }
    return true;
}

} // namespace engine
