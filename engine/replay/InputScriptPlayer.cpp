/*
 * Replays a script by turning its events into single input steps and feeding each one when its
 * frame comes. The constructor expands drags and taps into several steps and sorts them all by
 * frame; Apply walks the sorted list once and hands the due steps to Run, which feeds Input.
 * Points stay in the reference space until Run, so they scale to the screen size of that moment.
 */
#include "engine/replay/InputScriptPlayer.h"

#include "engine/core/Log.h"
#include "engine/core/Screen.h"

#include <algorithm>

namespace engine {

namespace {
constexpr float ReferenceWidth = 1080.0f;
constexpr float ReferenceHeight = 1920.0f;
} // namespace

// Undoes InputRecorder::ToReference: on a 540 by 960 screen, (540, 960) becomes pixel (270, 480).
Vector2 InputScriptPlayer::ToScreen(Vector2 reference) {
    return {reference.x * static_cast<float>(Screen::Width()) / ReferenceWidth,
            reference.y * static_cast<float>(Screen::Height()) / ReferenceHeight};
}

InputScriptPlayer::InputScriptPlayer(const InputScript& script) {
    for (const InputEvent& event : script.events) {
        const auto add = [&](uint64_t frame, Action action, Vector2 point) {
            // Copies what Run needs, the target text included, so the script need not outlive the
            // constructor.
            _actions.push_back({frame, action, event.pointer, event.finger, point, event.key, event.target});
        };
        switch (event.kind) {
        case InputEvent::Kind::Press:
            add(event.frame, Action::PointerDown, event.point);
            break;
        case InputEvent::Kind::Move:
            add(event.frame, Action::PointerMove, event.point);
            break;
        case InputEvent::Kind::Release:
            add(event.frame, Action::PointerUp, event.point);
            break;
        case InputEvent::Kind::Drag:
            // Down at the start, a move on each following frame, up on the frame after the last move.
            add(event.frame, Action::PointerDown, event.point);
            for (int i = 1; i <= event.frames; ++i) {
                // A drag at frame 10 over 20 frames from x 540 to 800 has t = 0.5 at i = 10, so x
                // is 670 on frame 20. The last move has t = 1 on frame 30, and the release comes
                // on 31.
                const float t = static_cast<float>(i) / static_cast<float>(event.frames);
                add(event.frame + static_cast<uint64_t>(i), Action::PointerMove,
                    Vector2::LerpUnclamped(event.point, event.to, t));
            }
            add(event.frame + static_cast<uint64_t>(event.frames) + 1, Action::PointerUp, event.to);
            break;
        case InputEvent::Kind::Key:
            add(event.frame, event.down ? Action::KeyDown : Action::KeyUp, {});
            break;
        case InputEvent::Kind::Tap:
            add(event.frame, Action::TapDown, {});
            add(event.frame + 1, Action::TapUp, {});
            break;
        }
    }
    // A long drag can overlap later events, so the expanded steps need their own sort. With taps
    // at frames 5 and 6 in that order, stability keeps the first tap's release on frame 6 ahead of
    // the second tap's press.
    std::stable_sort(_actions.begin(), _actions.end(),
                     [](const Step& a, const Step& b) { return a.frame < b.frame; });
}

void InputScriptPlayer::Apply(uint64_t frame) {
    // Steps of skipped frames are caught up in order: Apply(12) after Apply(9) runs those of 10,
    // 11 and 12. The position never goes back, so a smaller frame number replays nothing.
    while (_next < _actions.size() && _actions[_next].frame <= frame) {
        Run(_actions[_next]);
        ++_next;
    }
}

void InputScriptPlayer::Run(const Step& step) {
    const Vector2 screen = ToScreen(step.point);
    const bool touch = step.pointer == InputEvent::Pointer::Touch;
    switch (step.action) {
    case Action::PointerDown:
        if (touch) {
            Input::FeedTouchBegan(step.finger, screen);
        } else {
            Input::FeedMousePosition(screen);
            Input::FeedMouseButton(0, true);
        }
        break;
    case Action::PointerMove:
        if (touch) {
            Input::FeedTouchMoved(step.finger, screen);
        } else {
            Input::FeedMousePosition(screen);
        }
        break;
    case Action::PointerUp:
        if (touch) {
            Input::FeedTouchEnded(step.finger, screen);
        } else {
            Input::FeedMousePosition(screen);
            Input::FeedMouseButton(0, false);
        }
        break;
    case Action::KeyDown:
        Input::FeedKey(step.key, true);
        break;
    case Action::KeyUp:
        Input::FeedKey(step.key, false);
        break;
    case Action::TapDown:
        // The lookup waits for the tap's own frame, so it sees the elements as they are then.
        // Without a resolver the tap counts as missed.
        _tapPoint = _resolver ? _resolver(step.target) : std::nullopt;
        if (!_tapPoint) {
            ++_missedTaps;
            Log::Warning("engine.InputScriptPlayer", "No UI element at '" + step.target + "' to tap");
            break;
        }
        Input::FeedMousePosition(*_tapPoint);
        Input::FeedMouseButton(0, true);
        break;
    case Action::TapUp:
        // Releases where the press was, even if the element has moved since. A missed tap left no
        // point, so no release is fed for it.
        if (_tapPoint) {
            Input::FeedMousePosition(*_tapPoint);
            Input::FeedMouseButton(0, false);
            _tapPoint.reset();
        }
        break;
    }
}

} // namespace engine
