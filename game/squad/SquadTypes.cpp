#include "game/squad/SquadTypes.h"

#include "engine/data/TypeBuilder.h"
#include "game/squad/AutoShootMechanism.h"
#include "game/squad/FireListener.h"
#include "game/squad/ItemPoolManager.h"
#include "game/squad/ShootMechanism.h"
#include "game/squad/ThrowItemDatabase.h"
#include "game/squad/ThrowObject.h"
#include "game/squad/WeaponDatabase.h"

namespace Game::Scripts::Gorvane {

void RegisterSquadTypes(engine::TypeRegistry& types) {
    types.AddEnum<Soldiers::WeaponType>();
    types.AddEnum<Soldiers::ThrowObjectType>();
    types.AddComponent<Soldiers::ThrowObject>();
    types.AddComponent<Shooting::ShootMechanism>();
    types.AddComponent<Shooting::AutoShootMechanism>();
    types.AddComponent<Shooting::FireListener>();
    types.AddComponent<PlimsettGame::Managers::ItemPoolManager>();
    types.AddAsset<Soldiers::ThrowItemDatabase>();
    types.AddAsset<Soldiers::WeaponDatabase>();
    types.AddRecord<Soldiers::ThrowObjectItem>();
    types.AddRecord<Soldiers::WeaponItem>();
}

} // namespace Game::Scripts::Gorvane
