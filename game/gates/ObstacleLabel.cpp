/*
 * Writes a hit count into a text label and, when asked, makes the label swell and shrink back.
 */
#include "game/gates/ObstacleLabel.h"

#include "engine/core/Transform.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/Tweens.h"

#include <string>

namespace Game::Scripts::Gorvane::Gates {

void ObstacleLabel::Show(engine::TextMesh& label, int value, bool pulse) {
    label.SetText(std::to_string(value));
    if (!pulse) {
        return;
    }
    engine::Transform& transform = label.GetTransform();
    // Without this, the pulse of a hit just before would work on the same scale as the new one.
    engine::Tweens::Kill(transform);
    engine::Transform* target = &transform;
    engine::Tweens::Scale(transform, 1.1f, 0.1f).OnComplete([target] {
        engine::Tweens::Scale(*target, 1.0f, 0.08f);
    });
}

} // namespace Game::Scripts::Gorvane::Gates
