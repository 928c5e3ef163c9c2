#pragma once

namespace engine {

// How a force given to a rigid body turns into a change of velocity.
enum class ForceMode {
    Force = 0,          // mass-dependent, over the next physics step (N)
    Impulse = 1,        // mass-dependent, at once (N·s)
    VelocityChange = 2, // added to the velocity at once, whatever the mass
    Acceleration = 5,   // over the next physics step, whatever the mass
};

} // namespace engine
