/*
 * Turns a horizontal drag into a sideways shift of the object's local x. Drags are dropped while
 * ignoreTranslate is set, which MoveParent does on a stop and undoes on a restart.
 */
#include "game/play/RelativeFollower.h"

#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"
#include "game/settings/GameSettings.h"

namespace Game::Scripts::Play {

void RelativeFollower::Declare(engine::TypeBuilder<RelativeFollower>& type) {
    type.Field("ignoreTranslate", &RelativeFollower::ignoreTranslate)
        .Operation<engine::Vector2>("TranslatePosition", &RelativeFollower::TranslatePosition)
        .Operation("IgnoreTranslate", &RelativeFollower::IgnoreTranslate)
        .Operation("OnLevelStart", &RelativeFollower::OnLevelStart);
}

void RelativeFollower::TranslatePosition(engine::Vector2 magnitude) {
    if (ignoreTranslate) {
        return;
    }
    const Settings::GameSettings* settings = Settings::GameSettings::Current();
    if (settings == nullptr) {
        return;
    }
    engine::Transform& transform = GetTransform();
    const engine::Vector3 local = transform.LocalPosition();
    // With a sensibility of 0.5, a drag of 4 moves x from 1 to 3; a clamp of (-2, 2) then holds it
    // at 2.
    const float x = engine::Mathf::Clamp(local.x + magnitude.x * settings->relativeSwipeSensibility,
                                         settings->playerTransformClamp.x, settings->playerTransformClamp.y);
    const float deadZone = settings->relativeSwipeDeadZone;
    // The dead zone is compared with the raw drag, before the sensibility, and a drag exactly on
    // its edge moves nothing.
    if (magnitude.x > deadZone || magnitude.x < -deadZone) {
        transform.SetLocalPosition({x, local.y, local.z});
    }
}

} // namespace Game::Scripts::Play
