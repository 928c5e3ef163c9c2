#pragma once

#include "engine/tween/Tween.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

// A handle to a timeline of tweens, callbacks and other sequences that plays as one tween.
// Members are fresh tweens (made this frame, not yet updated); they leave the frame-by-frame
// update and play on the sequence's clock, starting and reading their start values when the
// sequence reaches them. A sequence takes members only until its first update.
// Its own ease (linear unless set) maps the whole timeline; each member keeps its own ease too.
// A frame that passes several members visits them in the order they were added.
//     Sequence flight = Tweens::CreateSequence();
//     flight.Insert(0.0f, Tweens::LocalMoveX(t, end.x, d).SetEase(xCurve))
//           .Insert(0.0f, Tweens::LocalMoveY(t, end.y, d).SetEase(yCurve))
//           .OnComplete([this] { Land(); });
class Sequence final : public TweenHandle<Sequence> {
public:
    constexpr Sequence() = default;
    explicit constexpr Sequence(TweenId id) : TweenHandle(id) {}

    // Kill, Complete, IsActive and the settings work on the sequence itself; as a Tween it can be
    // placed in another sequence.
    operator Tween() const { return Tween(_id); }

    // At the current end of the timeline.
    Sequence Append(const Tween& member) const {
        return Forward([&](TweenSystem& system) { system.Append(_id, member.Id()); });
    }
    // At the same time as the member added last.
    Sequence Join(const Tween& member) const {
        return Forward([&](TweenSystem& system) { system.Join(_id, member.Id()); });
    }
    // At `atSeconds` on the timeline; the member's own delay comes on top.
    Sequence Insert(float atSeconds, const Tween& member) const {
        return Forward([&](TweenSystem& system) { system.Insert(_id, atSeconds, member.Id()); });
    }
    // Lengthens the timeline by empty time.
    Sequence AppendInterval(float seconds) const {
        return Forward([&](TweenSystem& system) { system.AppendInterval(_id, seconds); });
    }
    Sequence AppendCallback(TweenCallback callback) const {
        return Forward([&](TweenSystem& system) { system.AppendCallback(_id, std::move(callback)); });
    }
    Sequence InsertCallback(float atSeconds, TweenCallback callback) const {
        return Forward(
            [&](TweenSystem& system) { system.InsertCallback(_id, atSeconds, std::move(callback)); });
    }
};

} // namespace engine
