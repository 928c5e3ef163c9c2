#pragma once

#include "engine/anim/IAnimationEventReceiver.h"
#include "engine/core/Component.h"
#include "engine/data/TypeBuilder.h"

#include <string_view>

namespace Game::Scripts::Gorvane {
class Enemy;
}

namespace Game::Scripts::Gorvane::Shooting {

class ShootMechanism;

// Sits next to an animation controller and turns the shooting clip's firing event into a shot.
class FireListener final : public engine::Component, public engine::IAnimationEventReceiver {
public:
    engine::Ref<ShootMechanism> shootMechanism;
    engine::Ref<Enemy> enemy;

    void Fire();
    void OnAnimationEvent(std::string_view name) override;

    static void Declare(engine::TypeBuilder<FireListener>& type);
};

} // namespace Game::Scripts::Gorvane::Shooting
