/*
 * Turns mouse, touch and submit input into calls on UI components. Process reads one frame's input
 * and feeds PointerDown, PointerMove and PointerUp, which keep a slot in `_pointers` for each
 * pointer from press to release. A raycast finds the topmost object under the point, and
 * FindHandler climbs from there to the nearest object that takes the event. Handlers may change
 * the scene or the slots, so event data is copied before it is sent and objects are held through
 * Refs. The selected object follows presses and receives submit and update events.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>

namespace engine::ui {

namespace {

// Handler types are interfaces mixed into components, hence the dynamic_cast. A disabled component
// doesn't count, so its event can go on to an ancestor.
template <typename Handler>
bool HasHandler(const GameObject& object) {
    for (size_t i = 0; i < object.ComponentCount(); ++i) {
        const Component& component = object.ComponentAt(i);
        if (dynamic_cast<const Handler*>(&component) != nullptr && component.IsActiveAndEnabled()) {
            return true;
        }
    }
    return false;
}

// The object itself or its nearest ancestor with an enabled component that takes the event.
template <typename Handler>
GameObject* FindHandler(GameObject* from) {
    // An inactive object or one without the handler is skipped and the climb goes on, which is how
    // a press on a label reaches the button holding it.
    for (Transform* at = from != nullptr ? &from->GetTransform() : nullptr; at != nullptr;
         at = at->Parent()) {
        GameObject& object = at->GetGameObject();
        if (object.ActiveInHierarchy() && HasHandler<Handler>(object)) {
            return &object;
        }
    }
    return nullptr;
}

// Calls `send` on every enabled component of `object` that takes the event. Handlers may
// destroy or deactivate things, so components are walked by index and checked each time.
template <typename Handler, typename Send>
void SendTo(GameObject* object, Send send) {
    if (object == nullptr) {
        return;
    }
    // The Ref turns false once the object is destroyed, and the loop tests it before touching
    // `object` again. The component count is read anew each round because a handler can add or
    // remove components.
    const Ref<GameObject> keep(object);
    for (size_t i = 0; keep && i < object->ComponentCount(); ++i) {
        Component& component = object->ComponentAt(i);
        if (auto* handler = dynamic_cast<Handler*>(&component);
            handler != nullptr && component.IsActiveAndEnabled()) {
            send(*handler);
        }
    }
}

// The nearest Selectable decides alone: if it isn't interactable the result is null, even when
// another one further up would accept the selection.
GameObject* SelectableAbove(GameObject* from) {
    for (Transform* at = from != nullptr ? &from->GetTransform() : nullptr; at != nullptr;
         at = at->Parent()) {
        if (const Selectable* selectable = at->GetGameObject().GetComponent<Selectable>()) {
            return selectable->IsInteractable() ? &at->GetGameObject() : nullptr;
        }
    }
    return nullptr;
}

GameObject* TopmostAt(Vector2 position) {
    UiSystem* system = UiSystem::Find();
    return system != nullptr ? system->RaycastTop(position) : nullptr;
}

} // namespace

EventSystem& EventSystem::Get() {
    return Runtime::Get().Service<EventSystem>();
}

EventSystem* EventSystem::Find() {
    return Runtime::Get().FindService<EventSystem>();
}

GameObject* EventSystem::CurrentSelected() {
    const EventSystem* system = Find();
    return system != nullptr ? system->CurrentSelectedGameObject() : nullptr;
}

EventSystem::EventSystem() = default;

void EventSystem::SetSelectedGameObject(GameObject* object) {
    GameObject* previous = _selected.Get();
    if (previous == object) {
        return;
    }
    // The new selection is stored before OnDeselect runs, so a handler that asks already sees it.
    // If that handler selects something else, the nested call has sent its own events, and the
    // check below keeps OnSelect from reaching an object that is no longer selected.
    _selected = object;
    SendTo<ISelectHandler>(previous, [](ISelectHandler& handler) { handler.OnDeselect(); });
    if (_selected.Get() == object) {
        SendTo<ISelectHandler>(object, [](ISelectHandler& handler) { handler.OnSelect(); });
    }
}

bool EventSystem::IsPointerOverUI(Vector2 screenPoint) const {
    return TopmostAt(screenPoint) != nullptr;
}

// A pressed pointer answers from its slot. Otherwise the mouse uses its current position and a
// finger is looked up among the current touches; an unknown id is over nothing.
bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    if (const PointerState* state = Slot(pointerId)) {
        return IsPointerOverUI(state->data.position);
    }
    if (pointerId == PointerEventData::MousePointerId) {
        const Vector3 mouse = Input::MousePosition();
        return IsPointerOverUI({mouse.x, mouse.y});
    }
    for (const Touch& touch : Input::Touches()) {
        if (touch.fingerId == pointerId) {
            return IsPointerOverUI(touch.position);
        }
    }
    return false;
}

const PointerEventData* EventSystem::Pointer(int pointerId) const {
    const PointerState* state = Slot(pointerId);
    return state != nullptr ? &state->data : nullptr;
}

// Half a percent of the longer screen side, but at least 4 pixels: 1080 x 1920 gives 9.6, while
// 640 x 360 would give 3.2 and so gets 4.
float EventSystem::DragThreshold() {
    return std::max(4.0f, 0.005f * static_cast<float>(std::max(Screen::Width(), Screen::Height())));
}

void EventSystem::Process() {
    // Browsers report a touch as mouse events too; while fingers are down the mouse only ends
    // a press it already made.
    const bool touching = Input::TouchCount() > 0;
    const Vector3 mouse3 = Input::MousePosition();
    const Vector2 mouse{mouse3.x, mouse3.y};
    if (Input::MousePresent()) {
        if (Input::GetMouseButtonDown(0) && !touching) {
            // The press frame sends no move, since PointerDown already records the position. A
            // button held without a followed press still ends in PointerMove, which finds no slot
            // and returns.
            PointerDown(PointerEventData::MousePointerId, mouse);
        } else if (Input::GetMouseButton(0)) {
            PointerMove(PointerEventData::MousePointerId, mouse);
        }
        // Tested apart from the press, so a button pressed and released within one frame still
        // gives both events and can click.
        if (Input::GetMouseButtonUp(0)) {
            PointerUp(PointerEventData::MousePointerId, mouse);
        }
        const float wheel = Input::MouseScrollDelta().y;
        if (wheel != 0.0f && !touching) {
            Scroll(mouse, wheel);
        }
    }
    for (const Touch& touch : Input::Touches()) {
        switch (touch.phase) {
        case TouchPhase::Began:
            PointerDown(touch.fingerId, touch.position);
            break;
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            PointerMove(touch.fingerId, touch.position);
            break;
        case TouchPhase::Ended:
        case TouchPhase::Canceled:
            PointerUp(touch.fingerId, touch.position, touch.phase == TouchPhase::Canceled);
            break;
        }
    }
    if (Input::GetButtonDown("Submit")) {
        Submit();
    }
    // Comes after pointers and submit, so an object selected by this frame's press gets its first
    // update in the same frame.
    SendTo<IUpdateSelectedHandler>(_selected.Get(),
                                   [](IUpdateSelectedHandler& handler) { handler.OnUpdateSelected(); });
}

bool EventSystem::Submit() {
    GameObject* target = FindHandler<ISubmitHandler>(_selected.Get());
    if (target == nullptr) {
        return false;
    }
    // Recorded before the handlers run, so SubmittedThisFrame is already true for code they call.
    // It stays unset when nothing takes the submit.
    _submittedFrame = Time::FrameCount();
    SendTo<ISubmitHandler>(target, [](ISubmitHandler& handler) { handler.OnSubmit(); });
    return true;
}

bool EventSystem::SubmittedThisFrame() const {
    return _submittedFrame == Time::FrameCount();
}

// Opens a slot for the pointer and settles its targets for the whole press: what was pressed, what
// a release may click and what a drag will move. The selection changes before the press handlers
// run.
void EventSystem::PointerDown(int pointerId, Vector2 position) {
    if (const PointerState* stale = Slot(pointerId); stale != nullptr) {
        // The old press is ended as cancelled, so its handlers get their release and end of drag
        // but no click, and the slot is free for the new one.
        PointerUp(pointerId, stale->data.position, true); // its release was never seen
    }
    PointerState* state = Slot(pointerId, true);
    if (state == nullptr) {
        return; // more fingers than we follow
    }
    GameObject* hit = TopmostAt(position);
    state->active = true;
    state->data = PointerEventData{};
    state->data.pointerId = pointerId;
    state->data.position = position;
    state->data.pressPosition = position;
    state->data.pointerEnter = hit;

    // A press on nothing selectable passes null and so clears the selection.
    SetSelectedGameObject(SelectableAbove(hit));

    // An object that only takes clicks still becomes the pressed one, so pointerPress names it in
    // the event data.
    GameObject* press = FindHandler<IPointerDownHandler>(hit);
    if (press == nullptr) {
        press = FindHandler<IPointerClickHandler>(hit);
    }
    state->data.pointerPress = press;
    // The targets are looked up separately and can differ: for a button inside a scrolling list,
    // the click goes to the button and the drag to the list.
    state->clickTarget = FindHandler<IPointerClickHandler>(hit);
    state->dragTarget = FindHandler<IDragHandler>(hit);
    state->eligibleForClick = true;
    const PointerEventData data = state->data;
    SendTo<IPointerDownHandler>(press,
                                [&data](IPointerDownHandler& handler) { handler.OnPointerDown(data); });
}

void EventSystem::PointerMove(int pointerId, Vector2 position) {
    PointerState* state = Slot(pointerId, false);
    if (state == nullptr) {
        return;
    }
    PointerEventData& data = state->data;
    data.delta = position - data.position;
    data.position = position;
    GameObject* dragTarget = state->dragTarget.Get();
    // The distance is measured from the press, not from the last move, so a slow drag starts too.
    // With a threshold of 9.6, positions 4, 8 and 12 pixels away start it at the third.
    if (dragTarget != nullptr && !data.dragging &&
        (position - data.pressPosition).Magnitude() >= DragThreshold()) {
        data.dragging = true;
        const PointerEventData begin = data;
        SendTo<IDragHandler>(dragTarget, [&begin](IDragHandler& handler) { handler.OnBeginDrag(begin); });
        // Dragging a list that holds the pressed button cancels the button's click.
        GameObject* press = data.pointerPress.Get();
        if (press != nullptr && press != dragTarget) {
            SendTo<IPointerUpHandler>(press,
                                      [&begin](IPointerUpHandler& handler) { handler.OnPointerUp(begin); });
            // Clearing the pressed object keeps PointerUp from sending it a second release. When
            // the same object takes both press and drag, this branch is skipped and its release
            // comes at the end as usual.
            state->data.pointerPress.Reset();
            state->eligibleForClick = false;
        }
    }
    // The state is read from the slot again, as the handlers above may have changed it. The move
    // that starts a drag also sends OnDrag, so its distance isn't lost; a pointer at rest sends
    // none.
    if (state->data.dragging && state->data.delta != Vector2::Zero()) {
        const PointerEventData drag = state->data;
        SendTo<IDragHandler>(state->dragTarget.Get(),
                             [&drag](IDragHandler& handler) { handler.OnDrag(drag); });
    }
}

void EventSystem::PointerUp(int pointerId, Vector2 position, bool canceled) {
    if (Slot(pointerId) == nullptr) {
        return;
    }
    // The last stretch goes through PointerMove first, so a drag gets it before it ends, and a
    // quick swipe can still become a drag. Its handlers can end the press themselves, hence the
    // second lookup of the slot.
    PointerMove(pointerId, position);
    PointerState* state = Slot(pointerId, false);
    if (state == nullptr) {
        return;
    }
    // All that is needed later is copied out and the slot freed before any handler runs, so a
    // handler that starts or ends a press finds a consistent table.
    const PointerEventData data = state->data;
    const Ref<GameObject> clickTarget = state->clickTarget;
    const Ref<GameObject> dragTarget = state->dragTarget;
    const bool click = state->eligibleForClick && !canceled;
    *state = PointerState{};

    SendTo<IPointerUpHandler>(data.pointerPress.Get(),
                              [&data](IPointerUpHandler& handler) { handler.OnPointerUp(data); });
    // A click needs the release to lead to the same click handler as the press: pressing a
    // button's icon and releasing on its label counts, sliding off to another button doesn't. The
    // Ref is tested because OnPointerUp may have destroyed the target.
    if (click && clickTarget && FindHandler<IPointerClickHandler>(TopmostAt(position)) == clickTarget.Get()) {
        SendTo<IPointerClickHandler>(
            clickTarget.Get(), [&data](IPointerClickHandler& handler) { handler.OnPointerClick(data); });
    }
    // Comes last, after release and click, and is sent for a cancelled pointer too, so each drag
    // begun here is also ended.
    if (data.dragging) {
        SendTo<IDragHandler>(dragTarget.Get(), [&data](IDragHandler& handler) { handler.OnEndDrag(data); });
    }
}

// The wheel acts on what lies under the pointer, whatever is selected.
void EventSystem::Scroll(Vector2 position, float delta) {
    SendTo<IScrollHandler>(FindHandler<IScrollHandler>(TopmostAt(position)),
                           [delta](IScrollHandler& handler) { handler.OnScroll(delta); });
}

// The search goes through all slots before settling for a free one, so a pointer already followed
// gets its own slot back. A free slot is not marked active here; the caller does that. Null means
// unknown, or with `create`, that all slots are taken.
EventSystem::PointerState* EventSystem::Slot(int pointerId, bool create) {
    PointerState* free = nullptr;
    for (PointerState& state : _pointers) {
        if (state.active && state.data.pointerId == pointerId) {
            return &state;
        }
        if (!state.active && free == nullptr) {
            free = &state;
        }
    }
    return create ? free : nullptr;
}

const EventSystem::PointerState* EventSystem::Slot(int pointerId) const {
    for (const PointerState& state : _pointers) {
        if (state.active && state.data.pointerId == pointerId) {
            return &state;
        }
    }
    return nullptr;
}

} // namespace engine::ui
