#include "examples/track/GatePunch.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace examples {

void GatePunch::Bind(engine::Transform& squad) {
    _squad = &squad;
}

void GatePunch::Update() {
    const engine::Transform* squad = _squad.Get();
    if (squad == nullptr) {
        return;
    }
    const bool ahead = squad->Position().z >= GetTransform().Position().z;
    if (ahead && !_passed) {
        Punch();
    }
    _passed = ahead;
}

void GatePunch::Punch() {
    engine::Transform& transform = GetTransform();
    // A punch still running stops and the next starts from the gate's own size. The transform is
    // each tween's target, so destroying the gate stops its tweens as well.
    _punch.Kill();
    transform.SetLocalScale({1.0f, 1.0f, 1.0f});
    _punch =
        engine::Tweens::CreateSequence()
            .Append(engine::Tweens::Scale(transform, PunchScale, GrowSeconds).SetEase(engine::Ease::OutQuad))
            .Append(engine::Tweens::Scale(transform, 1.0f, SettleSeconds).SetEase(engine::Ease::OutBack));
}

} // namespace examples
