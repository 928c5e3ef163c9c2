#pragma once

#include "engine/physics/Rigidbody.h"
#include "engine/physics/RigidbodyConstraints.h"

#include <vector>

namespace PlimsettGame::Utilities::Extensions {

// Edits of a simulated body's constraint flags, treated as a set of bits.
class RigidbodyExtensions {
public:
    using Flags = std::vector<engine::RigidbodyConstraints>;

    // The current flags with every listed one added.
    static void FreezeConstraints(engine::Rigidbody& body, const Flags& constraints) {
        body.SetConstraints(body.Constraints() | Combined(constraints));
    }
    // Exactly the listed flags; an empty list clears them all.
    static void FreezeConstraintsOnly(engine::Rigidbody& body, const Flags& constraints) {
        body.SetConstraints(Combined(constraints));
    }
    // The current flags with every listed one cleared.
    static void UnfreezeConstraints(engine::Rigidbody& body, const Flags& constraints) {
        body.SetConstraints(body.Constraints() & ~Combined(constraints));
    }

private:
    static engine::RigidbodyConstraints Combined(const Flags& constraints) {
        engine::RigidbodyConstraints all = engine::RigidbodyConstraintsNone;
        for (const engine::RigidbodyConstraints flag : constraints) {
            all = all | flag;
        }
        return all;
    }
};

} // namespace PlimsettGame::Utilities::Extensions
