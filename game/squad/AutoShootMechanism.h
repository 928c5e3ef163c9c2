#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/data/TypeBuilder.h"

namespace engine {
class Collider;
class Transform;
} // namespace engine

namespace Game::Scripts::Gorvane {
class IShootable;
}

namespace Game::Scripts::Gorvane::Shooting {

// The aiming trigger in front of a soldier, stretched along its local z to the soldier's range.
// It tracks at most two shootables: the target and the one queued behind it.
class AutoShootMechanism final : public engine::Component {
public:
    // The target's transform, else the queued one's, else null.
    engine::Transform* GetShotObject() const;
    void UpdateRange(float range);

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    static void Declare(engine::TypeBuilder<AutoShootMechanism>& type);

private:
    static IShootable* Shootable(const engine::Ref<engine::Component>& holder);

    // The components that are the shootables; a destroyed one reads as absent.
    engine::Ref<engine::Component> _shotObject;
    engine::Ref<engine::Component> _shotObjectQueue;
};

} // namespace Game::Scripts::Gorvane::Shooting
