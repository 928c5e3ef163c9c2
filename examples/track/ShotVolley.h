#pragma once

#include "engine/core/Component.h"

#include <vector>

namespace engine {
class GameObject;
class ParticleBurst;
class Transform;
} // namespace engine

namespace examples {

// Fires glowing shots ahead of the squad from a small pool; each streaks with a trail and bursts
// into sparks where it lands.
class ShotVolley final : public engine::Component {
public:
    void Awake() override;
    void Update() override;

    static constexpr int PoolSize = 12;
    static constexpr float Interval = 0.25f;
    static constexpr float Range = 14.0f;
    static constexpr float ShotSpeed = 30.0f;

private:
    struct Shot {
        engine::GameObject* object = nullptr;
        float travelled = 0.0f;
        bool flying = false;
    };
    void Fire();

    std::vector<Shot> _shots;
    std::vector<engine::ParticleBurst*> _bursts;
    int _nextBurst = 0;
    float _cooldown = 0.0f;
    int _muzzle = 0;
};

} // namespace examples
