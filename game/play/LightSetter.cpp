/*
 * Sets the sun's angle for the two stages of a level and shows or hides decoration according to a
 * remote switch. Awake settles the decoration; OnLevelLoad puts the light at its start angle at
 * once, and OnLevelStart turns it to the run angle over a quarter of a second.
 */
#include "game/play/LightSetter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/settings/RemoteSwitch.h"

namespace Game::Scripts::Play {

void LightSetter::Declare(engine::TypeBuilder<LightSetter>& type) {
    type.Field("directionalLight", &LightSetter::directionalLight)
        .Field("directionalLightStartAngle", &LightSetter::directionalLightStartAngle)
        .Field("directionalLightRunAngle", &LightSetter::directionalLightRunAngle)
        .Field("env", &LightSetter::env)
        .Operation("OnLevelLoad", &LightSetter::OnLevelLoad)
        .Operation("OnLevelStart", &LightSetter::OnLevelStart);
}

void LightSetter::Awake() {
    for (const engine::Ref<engine::GameObject>& decoration : env) {
        // The switch is read for every object: it is never cached.
        const bool remote = Settings::RemoteSwitch::IsOn();
        if (engine::GameObject* object = decoration.Get()) {
            // Objects are also switched on here when the remote switch is off, whatever their
            // authored state.
            object->SetActive(!remote);
        }
    }
}

void LightSetter::OnLevelLoad() {
    if (engine::Transform* sun = directionalLight.Get()) {
        // A turn still running from the previous run would overwrite the start angle on its next
        // step, so it is stopped first.
        engine::Tweens::Kill(*sun, false);
        sun->SetEulerAngles(directionalLightStartAngle);
    }
}

void LightSetter::OnLevelStart() {
    if (engine::Transform* sun = directionalLight.Get()) {
        engine::Tweens::Rotate(*sun, directionalLightRunAngle, 0.25f, engine::RotateMode::Shortest);
    }
}

} // namespace Game::Scripts::Play
