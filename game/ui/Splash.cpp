#include "game/ui/Splash.h"

#include "framework/managers/LoadAsyncManager.h"
#include "game/ui/LoadingScreen.h"

namespace Game::Scripts::UI {

void Splash::Declare(engine::TypeBuilder<Splash>& type) {
    type.Field("sceneToLoad", &Splash::sceneToLoad).Field("loadingScreen", &Splash::loadingScreen);
}

void Splash::Start() {
    // The bar outlives this scene; the callback reaches it by a weak reference.
    const engine::Ref<LoadingScreen> screen = loadingScreen;
    PlimsettGame::Managers::LoadAsyncManager::Instance()->LoadSceneAsync(
        sceneToLoad, [screen](float progress, bool isDone, const engine::Scene* loadedScene) {
            if (LoadingScreen* bar = screen.Get()) {
                bar->ShowProgress(progress, isDone, loadedScene);
            }
        });
}

} // namespace Game::Scripts::UI
