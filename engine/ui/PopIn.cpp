#include "engine/ui/PopIn.h"

#include "engine/core/Transform.h"
#include "engine/data/TypeBuilder.h"
#include "engine/tween/Tweens.h"

namespace engine::ui {

void PopIn::Declare(TypeBuilder<PopIn>& type) {
    type.Field("fromScale", &PopIn::fromScale)
        .Field("duration", &PopIn::duration)
        .Field("delay", &PopIn::delay);
}

void PopIn::OnEnable() {
    Transform& transform = GetTransform();
    Tweens::Kill(transform);
    transform.SetLocalScale({fromScale, fromScale, 1.0f});
    Tweens::Scale(transform, Vector3{1.0f, 1.0f, 1.0f}, duration)
        .SetEase(Ease::OutBack)
        .SetDelay(delay)
        .SetRealTime(true);
}

void PopIn::OnDisable() {
    // Hidden halfway, it comes back at its full size next time it starts over.
    Tweens::Kill(GetTransform());
    GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
}

} // namespace engine::ui
