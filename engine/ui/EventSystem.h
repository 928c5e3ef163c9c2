#pragma once

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Vector2.h"
#include "engine/ui/PointerEventData.h"

#include <array>
#include <cstdint>

namespace engine {
class GameObject;
}

namespace engine::ui {

// Turns the frame's touches and mouse into UI events, and keeps the selected element.
//
// A press goes to the topmost UI element under the pointer that takes pointers (a graphic with
// raycastTarget, not in a group that lets pointers through). It selects the nearest interactable
// selectable above the element hit, or clears the selection when there is none: pressing the
// open play area leaves nothing selected. Press, release, click, drag and scroll events go to the
// handlers of PointerHandlers.h. The UI system runs this at the start of every frame, before any
// update hook, so game code in the same frame sees the selection the press made.
class EventSystem final : public RuntimeService {
public:
    static constexpr int MaxPointers = 11; // the mouse and ten fingers

    static EventSystem& Get();
    static EventSystem* Find();
    // The selected element, or nullptr (also when there is no UI at all).
    static GameObject* CurrentSelected();

    EventSystem();

    GameObject* CurrentSelectedGameObject() const { return _selected.Get(); }
    void SetSelectedGameObject(GameObject* object);

    // Whether an element that takes pointers lies under the screen point.
    bool IsPointerOverUI(Vector2 screenPoint) const;
    // Whether the mouse, or the finger with this id, is over such an element now.
    bool IsPointerOverGameObject(int pointerId = PointerEventData::MousePointerId) const;
    // The pointer's state while it is down; nullptr otherwise.
    const PointerEventData* Pointer(int pointerId) const;

    // How far a pressed pointer moves, in screen pixels, before it drags.
    static float DragThreshold();

    // Reads this frame's pointers from Input and sends their events; the "Submit" button presses
    // the selected control.
    void Process();
    // Sends Submit to the selected control (or its nearest ancestor that takes it); false when
    // nothing took it.
    bool Submit();
    // Whether a Submit reached a control in this frame, so that the same key press does nothing
    // else (such as starting the run).
    bool SubmittedThisFrame() const;
    // The same events fed directly, for hosts and tests.
    void PointerDown(int pointerId, Vector2 position);
    void PointerMove(int pointerId, Vector2 position);
    void PointerUp(int pointerId, Vector2 position, bool canceled = false);
    void Scroll(Vector2 position, float delta);

private:
    struct PointerState {
        bool active = false;
        PointerEventData data;
        Ref<GameObject> clickTarget;
        Ref<GameObject> dragTarget;
        bool eligibleForClick = false;
    };

    PointerState* Slot(int pointerId, bool create);
    const PointerState* Slot(int pointerId) const;

    std::array<PointerState, MaxPointers> _pointers;
    Ref<GameObject> _selected;
    uint64_t _submittedFrame = ~uint64_t{0};
};

} // namespace engine::ui
