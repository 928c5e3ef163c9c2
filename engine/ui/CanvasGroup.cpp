#include "engine/ui/CanvasGroup.h"

#include "engine/ui/UiFieldDeclarations.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

void CanvasGroup::SetAlpha(float value) {
    alpha = std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f;
}

CanvasGroup::State CanvasGroup::Apply(const GameObject& object, State above) {
    State state = above;
    for (size_t i = 0; i < object.ComponentCount(); ++i) {
        const auto* group = dynamic_cast<const CanvasGroup*>(&object.ComponentAt(i));
        if (group == nullptr || !group->Enabled()) {
            continue;
        }
        if (group->ignoreParentGroups) {
            state = State{};
        }
        state.alpha *= std::isfinite(group->alpha) ? std::clamp(group->alpha, 0.0f, 1.0f) : 0.0f;
        state.interactable = state.interactable && group->interactable;
        state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts;
    }
    return state;
}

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
