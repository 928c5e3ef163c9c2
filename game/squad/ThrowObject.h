#pragma once

#include "engine/core/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Vector3.h"
#include "engine/data/TypeBuilder.h"
#include "engine/tween/Sequence.h"
#include "game/squad/ThrowObjectType.h"

namespace engine {
class GameObject;
class Trail;
class Transform;
} // namespace engine

namespace Game::Scripts::Gorvane::Soldiers {

// A pooled projectile: flies straight ahead for a range, or onto an aimed target, carrying the
// damage of its shot; at the end of its flight it goes back to its pool.
class ThrowObject final : public engine::Component {
public:
    ThrowObjectType type = ThrowObjectType::Stone;
    // Eases of the three axes over normalised time; different curves bend the path.
    engine::AnimationCurve xCurve;
    engine::AnimationCurve yCurve;
    engine::AnimationCurve zCurve;
    float throwSpeed = 20.0f; // units per second
    bool linearMovement = true;
    float targetHeight = 0.0f;
    engine::Ref<engine::GameObject> realModel;

    void Initialize(float range, float damage, engine::Transform* targetPoint);
    float GetDamage() const { return _damage; }
    void GlobalShooting(const engine::Vector3& targetPoint);
    void LocalShooting(const engine::Vector3& targetPoint);

    // Stops the flight where it is, without its ending (what an object that was hit does first).
    void KillFlight();
    bool IsFlying() const { return _shootingSequence.IsActive(); }
    // Parented to an aimed target rather than flying free.
    bool IsLodged() const { return _lodged; }

    void Awake() override;
    // Back in its pool: the flight stops and its ribbon is forgotten, so that the next shot it
    // makes does not streak from where this one ended.
    void OnDisable() override;

    static void Declare(engine::TypeBuilder<ThrowObject>& type);

private:
    void Fly(const engine::Vector3& end, bool local);
    void Land(bool local);

    engine::Sequence _shootingSequence;
    float _damage = 0.0f;
    bool _lodged = false;
    engine::Ref<engine::Trail> _trail;
};

} // namespace Game::Scripts::Gorvane::Soldiers
