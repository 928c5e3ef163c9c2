/*
 * Makes the collectible components, their pool record and two UI components known to the engine's
 * type registry in a single call.
 */
#include "game/gates/CollectibleTypes.h"

#include "engine/data/TypeBuilder.h"
#include "game/gates/Collectible.h"
#include "game/gates/CollectibleBlock.h"
#include "game/gates/CollectibleLayer.h"
#include "game/gates/CollectiblePoolManager.h"
#include "game/ui/CollectibleFillArea.h"
#include "game/ui/SoldierButton.h"

namespace Game::Scripts::Gorvane::Collectibles {

void RegisterCollectibleTypes(engine::TypeRegistry& types) {
    types.AddComponent<CollectibleBlock>();
    types.AddComponent<CollectibleLayer>();
    types.AddComponent<Collectible>();
    // Added as a record because it is a plain struct, held by value in the manager's itemPools,
    // and not a component.
    types.AddRecord<PlimsettGame::Managers::CollectibleItemPool>();
    types.AddComponent<PlimsettGame::Managers::CollectiblePoolManager>();
    types.AddComponent<UI::CollectibleFillArea>();
    types.AddComponent<UI::SoldierButton>();
}

} // namespace Game::Scripts::Gorvane::Collectibles
