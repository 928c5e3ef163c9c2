#include "app/gorvane/GameBootstrap.h"

#include "app/gorvane/DemoScene.h"

namespace gorvane {

bool StartGame(const engine::AppOptions& /*options*/) {
    // Until the game's content and its scene "Game" exist, a demo scene built in code stands in.
    DemoScene::Build();
    return true;
}

} // namespace gorvane
