#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/data/TypeBuilder.h"

namespace Game::Scripts::UI {

class LoadingScreen;

// The first scene's starter: it asks the scene loader for the game scene and hands the load's
// progress to the loading bar.
class Splash final : public engine::Component {
public:
    int sceneToLoad = 1; // build index
    engine::Ref<LoadingScreen> loadingScreen;

    void Start() override;

    static void Declare(engine::TypeBuilder<Splash>& type);
};

} // namespace Game::Scripts::UI
