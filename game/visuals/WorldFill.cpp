/*
 * Scales and shifts the object's own transform so that a bar shows the clamped fill amount,
 * reapplied on Awake.
 */
#include "game/visuals/WorldFill.h"

#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"

#include <algorithm>

namespace Game::Visuals {

void WorldFill::Declare(engine::TypeBuilder<WorldFill>& type) {
    type.Field("width", &WorldFill::width);
}

void WorldFill::Awake() {
    SetFillAmount(_fillAmount);
}

void WorldFill::SetFillAmount(float amount) {
    _fillAmount = engine::Mathf::Clamp01(amount);
    engine::Transform& transform = GetTransform();
    const engine::Vector3 scale = transform.LocalScale();
    const engine::Vector3 position = transform.LocalPosition();
    // Tiny rather than zero, so the bar's transform stays invertible.
    const float shown = std::max(_fillAmount * width, 1e-4f);
    transform.SetLocalScale({shown, scale.y, scale.z});
    // Scaling works about the centre, so the bar moves left by half of what it lost: width 2 at
    // half fill gives shown 1 and x -0.5.
    transform.SetLocalPosition({(shown - width) * 0.5f, position.y, position.z});
}

} // namespace Game::Visuals
