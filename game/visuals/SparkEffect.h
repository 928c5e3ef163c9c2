#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Vector3.h"
#include "engine/data/TypeBuilder.h"

#include <vector>

namespace engine {
class Trail;
}

namespace Game::Visuals {

// A few bright streaks thrown out from a hit: each spark is a child with a trail that flies
// for `flightTime` under gravity and then lets its ribbon fade. Like BurstEffect it fires at the
// first frame update after its object becomes active.
class SparkEffect final : public engine::Component {
public:
    int sparkCount = 5;
    float speedMin = 4.0f;
    float speedMax = 8.0f;
    float flightTime = 0.2f;
    float gravity = 1.0f;
    // 0 throws sparks in every direction; 1 only upwards (a hemisphere).
    float upwardBias = 0.5f;
    float trailTime = 0.15f;
    float width = 0.12f;
    engine::Color colorStart = engine::Color::White();
    engine::Color colorEnd = {1.0f, 1.0f, 1.0f, 0.0f};

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    int SparkCount() const { return static_cast<int>(_sparks.size()); }
    bool Flying() const { return _age < flightTime && !_pending; }

    static void Declare(engine::TypeBuilder<SparkEffect>& type);

private:
    struct Spark {
        engine::Trail* trail = nullptr; // on a child object of this one
        engine::Vector3 position;
        engine::Vector3 velocity;
    };

    void Launch();

    std::vector<Spark> _sparks;
    float _age = 0.0f;
    bool _pending = false;
};

} // namespace Game::Visuals
