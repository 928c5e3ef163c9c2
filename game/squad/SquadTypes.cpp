/*
 * Hands each squad and combat type to the engine's registry as a template argument, through the
 * call that fits its kind: enum, asset, component or record. The function holds no state of its
 * own and only fills the registry it is given. The header merely forward-declares that registry,
 * so the full definition needed for these calls has to come in through the includes here.
 */
#include "game/squad/SquadTypes.h"

#include "engine/data/TypeBuilder.h"
#include "game/squad/AutoShootMechanism.h"
#include "game/squad/Enemy.h"
#include "game/squad/EnemyBullet.h"
#include "game/squad/FireListener.h"
#include "game/squad/ItemPoolManager.h"
#include "game/squad/ShootMechanism.h"
#include "game/squad/Soldier.h"
#include "game/squad/SoldierController.h"
#include "game/squad/SoldierDatabase.h"
#include "game/squad/SoldierSlot.h"
#include "game/squad/SoldierState.h"
#include "game/squad/TeamManagement.h"
#include "game/squad/ThrowItemDatabase.h"
#include "game/squad/ThrowObject.h"
#include "game/squad/WeaponDatabase.h"
#include "game/visuals/MaterialAsset.h"
#include "game/visuals/SkinnedModel.h"
#include "game/visuals/WorldFill.h"

namespace Game::Scripts::Gorvane {

void RegisterSquadTypes(engine::TypeRegistry& types) {
    types.AddEnum<Soldiers::WeaponType>();
    types.AddEnum<Soldiers::ThrowObjectType>();
    types.AddEnum<Soldiers::SoldierState>();
    types.AddEnum<Visuals::SkinnedModel::Headgear>();
    types.AddAsset<Visuals::MaterialAsset>();
    types.AddComponent<Visuals::SkinnedModel>();
    types.AddComponent<Soldiers::Soldier>();
    types.AddRecord<SoldierItem>();
    types.AddAsset<SoldierDatabase>();
    types.AddComponent<SoldierSlot>();
    types.AddComponent<SoldierController>();
    types.AddComponent<TeamManagement>();
    types.AddComponent<Visuals::WorldFill>();
    types.AddComponent<Enemy>();
    types.AddComponent<EnemyBullet>();
    // The call has to match what the type is: ThrowObject derives from Component, while the
    // ThrowItemDatabase below derives from DataAsset.
    types.AddComponent<Soldiers::ThrowObject>();
    types.AddComponent<Shooting::ShootMechanism>();
    types.AddComponent<Shooting::AutoShootMechanism>();
    types.AddComponent<Shooting::FireListener>();
    types.AddComponent<PlimsettGame::Managers::ItemPoolManager>();
    types.AddAsset<Soldiers::ThrowItemDatabase>();
    types.AddAsset<Soldiers::WeaponDatabase>();
    // The two item types are plain structs with a Declare function and no engine base class, so
    // they go in as records.
    types.AddRecord<Soldiers::ThrowObjectItem>();
    types.AddRecord<Soldiers::WeaponItem>();
}

} // namespace Game::Scripts::Gorvane
