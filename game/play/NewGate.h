#pragma once

#include "engine/core/Component.h"
#include "engine/data/TypeBuilder.h"

namespace engine {
class Collider;
class ParticleBurst;
} // namespace engine

namespace Game::Scripts::Play {

// A one-shot burst on the track: the first soldier through sets it off, and the gate itself goes
// while its effect stays with the level.
class NewGate final : public engine::Component {
public:
    engine::Ref<engine::ParticleBurst> particle;

    void OnTriggerEnter(engine::Collider& other) override;

    bool DidDetect() const { return _didDetect; }

    static void Declare(engine::TypeBuilder<NewGate>& type);

private:
    bool _didDetect = false;
};

} // namespace Game::Scripts::Play
