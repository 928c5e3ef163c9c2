#pragma once

#include "engine/core/Component.h"
#include "engine/data/TypeBuilder.h"
#include "engine/path/Spline.h"

namespace Game::Scripts::Play {

// A named reference to the recruits' conveyor spline of the level.
class Conveyor final : public engine::Component {
public:
    engine::Ref<engine::Spline> trackSpline;

    engine::Spline* GetSpline() const { return trackSpline.Get(); }

    static void Declare(engine::TypeBuilder<Conveyor>& type) {
        type.Field("trackSpline", &Conveyor::trackSpline);
    }
};

} // namespace Game::Scripts::Play
