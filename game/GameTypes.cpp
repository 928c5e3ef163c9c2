#include "game/GameTypes.h"

#include "engine/data/TypeBuilder.h"
#include "framework/FrameworkTypes.h"
#include "game/levels/Level.h"
#include "game/levels/LevelManager.h"
#include "game/levels/LevelSettings.h"
#include "game/settings/GameSettings.h"

namespace Game {

void RegisterGameTypes(engine::TypeRegistry& types) {
    PlimsettGame::RegisterFrameworkTypes(types);
    types.AddAsset<Settings::GameSettings>();
    types.AddAsset<Scripts::LevelManagement::LevelSettings>();
    types.AddComponent<Scripts::LevelManagement::Level>();
    types.AddComponent<Scripts::LevelManagement::LevelManager>();
}

} // namespace Game
