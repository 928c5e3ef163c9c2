#pragma once

#include "engine/core/Component.h"

namespace engine {
template <typename T>
class TypeBuilder;
class GameObject;
} // namespace engine

namespace engine::ui {

// Fades and locks a whole branch of the UI: the opacity multiplies every graphic below it,
// `interactable` false makes the selectables below it ignore input, and `blocksRaycasts` false
// lets pointers pass through the branch. Groups below multiply in unless they ignore their parents.
class CanvasGroup final : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    float Alpha() const { return alpha; }
    // Kept within [0, 1]; a value that is not a number reads as 0.
    void SetAlpha(float value);

    // Authored fields and operations (see TypeBuilder.h).
    static void Declare(TypeBuilder<CanvasGroup>& type);
    // What the enabled groups on an object and above it add up to.
    struct State {
        float alpha = 1.0f;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    static State Resolve(const GameObject& object);
    // The state below `object`, given the state above it.
    static State Apply(const GameObject& object, State above);
    // The state below this group alone, given the state above it (whether enabled or not).
    State ApplyTo(State above) const;
};

} // namespace engine::ui
