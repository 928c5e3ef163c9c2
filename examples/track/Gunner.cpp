#include "examples/track/Gunner.h"

#include "engine/anim/HumanoidClips.h"
#include "engine/core/Transform.h"
#include "examples/track/ShotVolley.h"

namespace examples {

void Gunner::Bind(ShotVolley& volley) {
    _volley = &volley;
}

void Gunner::Start() {
    // Looked up once: the bones never change while the soldier lives.
    _gun = GetTransform().Find("Hips/Spine/RightArm/Gun");
}

void Gunner::OnAnimationEvent(std::string_view name) {
    ShotVolley* volley = _volley.Get();
    if (name != engine::HumanoidClips::FireEvent || volley == nullptr || _gun == nullptr) {
        return;
    }
    // The gun's mesh reaches 0.4 past its pivot along the arm (x in the bind pose).
    volley->Fire(_gun->TransformPoint({0.4f, 0.0f, 0.0f}));
}

} // namespace examples
