/*
 * Passes the firing event of an animation clip on to whichever shooter is wired up, so shots keep
 * time with the animation.
 */
#include "game/squad/FireListener.h"

#include "engine/anim/HumanoidClips.h"
#include "game/squad/Enemy.h"
#include "game/squad/ShootMechanism.h"

namespace Game::Scripts::Gorvane::Shooting {

void FireListener::Declare(engine::TypeBuilder<FireListener>& type) {
    type.Field("shootMechanism", &FireListener::shootMechanism)
        .Field("enemy", &FireListener::enemy)
        .Operation("Fire", &FireListener::Fire);
}

// The soldier's gun wins when both references are set; with neither, the event does nothing.
void FireListener::Fire() {
    if (ShootMechanism* mechanism = shootMechanism.Get()) {
        mechanism->Fire();
    } else if (Enemy* shooter = enemy.Get()) {
        shooter->Fire();
    }
}

void FireListener::OnAnimationEvent(std::string_view name) {
    if (name == engine::HumanoidClips::FireEvent) {
        Fire();
    }
}

} // namespace Game::Scripts::Gorvane::Shooting
