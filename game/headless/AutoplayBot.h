#pragma once

#include "engine/core/Vector2.h"

#include <cstdint>

namespace Game::Headless {

// Plays the game through the input a player would give: it makes the first touch, then keeps the
// finger down and drags to weave the squad along the track. Call Apply once a frame after
// Input::NewFrame, before the engine step.
class AutoplayBot {
public:
    void Apply(uint64_t frame, float deltaTime);

private:
    void Steer(float deltaTime);

    engine::Vector2 _pointer;
    bool _pressed = false;
    float _clock = 0.0f;
};

} // namespace Game::Headless
