#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector3.h"

#include <vector>

namespace engine {
class GameObject;
class ParticleBurst;
} // namespace engine

namespace examples {

// The squad's shots: a pool made once in Awake, so firing allocates nothing. Each shot flies
// straight ahead, streaks with a trail and bursts into sparks where it lands; when every shot is
// in the air a request to fire is dropped.
class ShotVolley final : public engine::Component {
public:
    void Awake() override;
    void Update() override;

    void Fire(const engine::Vector3& muzzle);

    static constexpr int PoolSize = 16;
    static constexpr int BurstCount = 8;
    static constexpr float Range = 14.0f;
    static constexpr float ShotSpeed = 30.0f;

private:
    struct Shot {
        engine::GameObject* object = nullptr;
        float travelled = 0.0f;
        bool flying = false;
    };

    std::vector<Shot> _shots;
    std::vector<engine::ParticleBurst*> _bursts;
    int _nextBurst = 0;
};

} // namespace examples
