#pragma once

#include "engine/anim/IAnimationEventReceiver.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <string_view>

namespace engine {
class Transform;
}

namespace examples {

class ShotVolley;

// Sits next to a soldier's Animator and fires a shot from the gun's muzzle each time the shooting
// clip passes its "Fire" event, so the shots keep time with the recoil at any clip speed.
class Gunner final : public engine::Component, public engine::IAnimationEventReceiver {
public:
    void Bind(ShotVolley& volley);
    void Start() override;
    void OnAnimationEvent(std::string_view name) override;

private:
    engine::Ref<ShotVolley> _volley;
    engine::Transform* _gun = nullptr;
};

} // namespace examples
