#pragma once

#include "engine/core/Component.h"
#include "engine/data/TypeBuilder.h"

#include <vector>

namespace Game::Scripts::Gorvane {

// A strip of track that speeds the squad up (Forward) or slows it down (Backward) while the
// squad's trigger is on it; the squad's TeamManagement asks the track mover for the speed.
class Treadmill final : public engine::Component {
public:
    enum class Direction { Forward = 0, Backward = 1 };

    Direction direction = Direction::Forward;
    // The look of each direction, indexed by it.
    std::vector<engine::Ref<engine::GameObject>> treadmillPieces;

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    // Shows the piece of the current direction only.
    void SwitchTreadmill();

    static void Declare(engine::TypeBuilder<Treadmill>& type);
};

void DeclareEnum(engine::EnumBuilder<Treadmill::Direction>& names);

} // namespace Game::Scripts::Gorvane
