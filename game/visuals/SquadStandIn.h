#pragma once

#include "engine/core/Component.h"
#include "engine/data/TypeBuilder.h"

namespace Game::Visuals {

// Until the squad itself is built, makes the stand-in soldiers below it idle before the run,
// run during it and idle again once the level is over.
class SquadStandIn final : public engine::Component {
public:
    void Update() override;

    static void Declare(engine::TypeBuilder<SquadStandIn>&) {}

private:
    int _shown = -1;
};

} // namespace Game::Visuals
