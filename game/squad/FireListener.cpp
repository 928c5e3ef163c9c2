#include "game/squad/FireListener.h"

#include "engine/anim/HumanoidClips.h"
#include "game/squad/ShootMechanism.h"

namespace Game::Scripts::Gorvane::Shooting {

void FireListener::Declare(engine::TypeBuilder<FireListener>& type) {
    type.Field("shootMechanism", &FireListener::shootMechanism).Operation("Fire", &FireListener::Fire);
}

void FireListener::Fire() {
    if (ShootMechanism* mechanism = shootMechanism.Get()) {
        mechanism->Fire();
    }
}

void FireListener::OnAnimationEvent(std::string_view name) {
    if (name == engine::HumanoidClips::FireEvent) {
        Fire();
    }
}

} // namespace Game::Scripts::Gorvane::Shooting
