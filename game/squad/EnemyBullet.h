#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector3.h"
#include "engine/data/TypeBuilder.h"
#include "engine/tween/Tween.h"

namespace engine {
class Collider;
class Trail;
class Transform;
} // namespace engine

namespace Game::Scripts::Gorvane {

// An enemy's shot: flies straight along the track and kills the first joined soldier it meets;
// main soldiers and recruits outside the squad let it through. Enemies take their bullets from a
// pool and the bullet goes back to it when it lands or kills.
class EnemyBullet final : public engine::Component {
public:
    float throwSpeed = 12.0f; // units per second

    void Initialize(float range, float damage, engine::Transform* targetPoint);
    void GlobalShooting(const engine::Vector3& targetPoint);

    bool Detected() const { return _detected; }

    void Awake() override;
    // Back in its pool: no flight, no ribbon, and free to kill again once fired.
    void OnDisable() override;
    void OnTriggerEnter(engine::Collider& other) override;

    static void Declare(engine::TypeBuilder<EnemyBullet>& type);

private:
    void GoHome();

    float _damage = 0.0f;
    bool _detected = false;
    engine::Tween _flight;
    engine::Ref<engine::Trail> _trail;
};

} // namespace Game::Scripts::Gorvane
