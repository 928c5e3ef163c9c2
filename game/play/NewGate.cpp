/*
 * Plays a gate's burst once, when a soldier enters its trigger, handing the effect over to the
 * level before the gate is destroyed.
 */
#include "game/play/NewGate.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleBurst.h"
#include "game/levels/LevelManager.h"
#include "game/squad/Soldier.h"

namespace Game::Scripts::Play {

void NewGate::Declare(engine::TypeBuilder<NewGate>& type) {
    type.Field("particle", &NewGate::particle);
}

void NewGate::OnTriggerEnter(engine::Collider& other) {
    if (_didDetect || other.GetGameObject().GetComponent<Gorvane::Soldiers::Soldier>() == nullptr) {
        return;
    }
    // Set before anything else, so a second soldier entering before the gate is gone cannot set it
    // off again.
    _didDetect = true;
    if (engine::ParticleBurst* burst = particle.Get()) {
        const auto* manager = LevelManagement::LevelManager::Instance();
        if (LevelManagement::Level* level = manager != nullptr ? manager->CurrentLevel() : nullptr) {
            burst->GetTransform().SetParent(&level->GetTransform(), true);
        }
        burst->Play();
    }
    engine::Object::Destroy(&GetGameObject());
}

} // namespace Game::Scripts::Play
