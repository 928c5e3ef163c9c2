#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector3.h"
#include "engine/data/TypeBuilder.h"

#include <vector>

namespace Game::Scripts::Play {

// Turns the sun from its start angle to its run angle when the run starts, and hides the
// decoration while the remote variant is on.
class LightSetter final : public engine::Component {
public:
    engine::Ref<engine::Transform> directionalLight;
    engine::Vector3 directionalLightStartAngle;
    engine::Vector3 directionalLightRunAngle;
    std::vector<engine::Ref<engine::GameObject>> env;

    void Awake() override;
    void OnLevelLoad();
    void OnLevelStart();

    static void Declare(engine::TypeBuilder<LightSetter>& type);
};

} // namespace Game::Scripts::Play
