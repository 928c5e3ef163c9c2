/*
 * Works out the opacity and input flags that reach a UI object by folding groups from the top of
 * the hierarchy down. Resolve gathers the chain of parents, Apply folds one object's enabled
 * groups, and ApplyTo does the step for a single group.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/ui/UiFieldDeclarations.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

// The finite check comes first because clamp would let a NaN through. It also turns infinity into
// 0, not 1.
void CanvasGroup::SetAlpha(float value) {
    alpha = std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f;
}

// `alpha` is a public field that can be set without SetAlpha, so it is limited again here. With
// 0.5 above and 0.5 here the result is 0.25; with ignoreParentGroups it is 0.5, and the flags from
// above are dropped too.
CanvasGroup::State CanvasGroup::ApplyTo(State above) const {
    State state = ignoreParentGroups ? State{} : above;
    state.alpha *= std::isfinite(alpha) ? std::clamp(alpha, 0.0f, 1.0f) : 0.0f;
    state.interactable = state.interactable && interactable;
    state.blocksRaycasts = state.blocksRaycasts && blocksRaycasts;
    return state;
}

CanvasGroup::State CanvasGroup::Apply(const GameObject& object, State above) {
    State state = above;
    for (size_t i = 0; i < object.ComponentCount(); ++i) {
        const Component& component = object.ComponentAt(i);
        // The type key is known for every component the engine adds; the run-time check is for
        // one added by a factory that set none.
        const void* key = component.TypeKey();
        const auto* group = key == detail::ComponentTypeKey<CanvasGroup>()
                                ? static_cast<const CanvasGroup*>(&component)
                            : key == nullptr ? dynamic_cast<const CanvasGroup*>(&component)
                                             : nullptr;
        if (group != nullptr && group->Enabled()) {
            state = group->ApplyTo(state);
        }
    }
    return state;
}

// The chain is gathered from the object upwards and takes at most 64 objects, the nearest ones;
// the second loop then runs it in reverse.
CanvasGroup::State CanvasGroup::Resolve(const GameObject& object) {
    // Top-down, so that a group that ignores its parents cuts off what is above it.
    const GameObject* chain[64];
    int count = 0;
    for (const Transform* at = &object.GetTransform(); at != nullptr && count < 64; at = at->Parent()) {
        chain[count++] = &at->GetGameObject();
    }
    State state;
    for (int i = count - 1; i >= 0; --i) {
        state = Apply(*chain[i], state);
    }
    return state;
}

void CanvasGroup::Declare(TypeBuilder<CanvasGroup>& type) {
    type.Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups)
        .Operation("SetAlpha", &CanvasGroup::SetAlpha);
}

} // namespace engine::ui
