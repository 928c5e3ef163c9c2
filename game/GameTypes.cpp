/*
 * Fills one type registry with what authored data may name, the framework's types first and the
 * game's after them. Components and assets go in through different calls, AddComponent and
 * AddAsset, and the choice is made for each type. Squad, editor and collectible types come in
 * through functions of their own that write to the same registry. The function only adds, returns
 * nothing and keeps no state, so a type left out of both this list and those functions is simply
 * not registered here.
 */
#include "game/GameTypes.h"

#include "engine/data/TypeBuilder.h"
#include "framework/FrameworkTypes.h"
#include "game/editor/EditorTypes.h"
#include "game/gates/CollectibleTypes.h"
#include "game/gates/AlignmentItem.h"
#include "game/gates/GateObstacle.h"
#include "game/gates/GlassObstacle.h"
#include "game/gates/RatioGate.h"
#include "game/gates/RatioGateDatabase.h"
#include "game/gates/SoldierGate.h"
#include "game/gates/SoldierGatesAlgorithm.h"
#include "game/incrementals/EconomyItem.h"
#include "game/incrementals/IncrementalItem.h"
#include "game/incrementals/IncrementalManager.h"
#include "game/levelend/BlockController.h"
#include "game/levelend/BlockValueSetter.h"
#include "game/levelend/LevelEnd.h"
#include "game/levelend/LevelEndBlock.h"
#include "game/levelend/UnreachableArea.h"
#include "game/levels/Level.h"
#include "game/levels/LevelManager.h"
#include "game/levels/LevelSettings.h"
#include "game/play/AdaptiveMovement.h"
#include "game/play/CameraControl.h"
#include "game/play/CameraShake.h"
#include "game/play/Conveyor.h"
#include "game/play/Fader.h"
#include "game/play/LightSetter.h"
#include "game/play/Money.h"
#include "game/play/MoveParent.h"
#include "game/play/NewGate.h"
#include "game/play/PlayerFollower.h"
#include "game/play/RelativeFollower.h"
#include "game/play/SaveData.h"
#include "game/settings/GameSettings.h"
#include "game/squad/MiniArea.h"
#include "game/squad/SquadTypes.h"
#include "game/squad/TileRider.h"
#include "game/squad/Treadmill.h"
#include "game/ui/CurrencyCounter.h"
#include "game/ui/DiamondCurrency.h"
#include "game/ui/EditorPanel.h"
#include "game/ui/GamePanel.h"
#include "game/ui/LevelFailedPanel.h"
#include "game/ui/LevelSucceededPanel.h"
#include "game/ui/LoadingScreen.h"
#include "game/ui/MenuManager.h"
#include "game/ui/SettingsPanel.h"
#include "game/ui/Splash.h"
#include "game/ui/TutorialPanel.h"
#include "game/ui/UIController.h"
#include "game/visuals/BurstEffect.h"
#include "game/visuals/ModelView.h"
#include "game/visuals/PrimitiveView.h"
#include "game/visuals/SparkEffect.h"
#include "game/visuals/TrackVisual.h"

namespace Game {

// Names are looked up from inside Game, so `Scripts::` means Game::Scripts here. A new type needs
// its header included above and one line in this list, or in the group function it belongs to; no
// type is listed twice.
void RegisterGameTypes(engine::TypeRegistry& types) {
    // The framework brings its types in with this one call, so a type added on that side needs no
    // change in this list.
    PlimsettGame::RegisterFrameworkTypes(types);
    // Settings are assets, not components: EditorLogin and EditorGameSettings read theirs through
    // a static Current(), not from an object in the scene.
    types.AddAsset<Settings::GameSettings>();
    types.AddAsset<Scripts::LevelManagement::LevelSettings>();
    types.AddComponent<Scripts::LevelManagement::Level>();
    types.AddComponent<Scripts::LevelManagement::LevelManager>();
    types.AddComponent<Scripts::Play::MoveParent>();
    types.AddComponent<Scripts::Play::NewGate>();
    types.AddComponent<Scripts::Play::RelativeFollower>();
    types.AddComponent<Scripts::Play::PlayerFollower>();
    types.AddComponent<Scripts::Play::Conveyor>();
    types.AddComponent<Scripts::Play::AdaptiveMovement>();
    types.AddComponent<Scripts::Play::CameraControl>();
    types.AddComponent<Scripts::Play::CameraShake>();
    // A component, although other code reaches it through Instance(); CameraSettings hands it the
    // camera offsets to store.
    types.AddComponent<Scripts::Play::SaveData>();
    types.AddComponent<Scripts::Play::LightSetter>();
    types.AddComponent<Scripts::Play::Fader>();
    types.AddComponent<Scripts::Gorvane::Gates::GateObstacle>();
    types.AddComponent<Scripts::Gorvane::Gates::GlassObstacle>();
    types.AddComponent<Scripts::Gorvane::Gates::AlignmentItem>();
    // An asset among the gate components: the list is grouped by area of the game, not by kind, so
    // check which call a type needs when moving or copying a line.
    types.AddAsset<Scripts::Gorvane::Gates::RatioGateDatabase>();
    types.AddComponent<Scripts::Gorvane::Gates::RatioGate>();
    types.AddComponent<Scripts::Gorvane::Gates::SoldierGate>();
    types.AddComponent<Scripts::Gorvane::Gates::SoldierGatesAlgorithm>();
    types.AddComponent<Scripts::Gorvane::MiniArea>();
    types.AddComponent<Scripts::Gorvane::TileRider>();
    types.AddComponent<Scripts::Gorvane::Treadmill>();
    types.AddComponent<Visuals::ModelView>();
    types.AddComponent<Visuals::PrimitiveView>();
    types.AddComponent<Visuals::TrackVisual>();
    types.AddAsset<Scripts::Gorvane::LevelEndControllers::BlockValueSetter>();
    types.AddComponent<Scripts::Gorvane::LevelEndControllers::LevelEnd>();
    types.AddComponent<Scripts::Gorvane::LevelEndControllers::BlockController>();
    types.AddComponent<Scripts::Gorvane::LevelEndControllers::LevelEndBlock>();
    types.AddComponent<Scripts::Gorvane::LevelEndControllers::UnreachableArea>();
    types.AddAsset<Scripts::Gorvane::EconomyItem>();
    types.AddComponent<Scripts::Gorvane::Incrementals::IncrementalManager>();
    types.AddComponent<Scripts::Gorvane::Incrementals::IncrementalItem>();
    // MiniArea, TileRider and Treadmill come from the squad folder too but are listed directly
    // above, so look in both places before adding a squad type.
    Scripts::Gorvane::RegisterSquadTypes(types);
    // EditorLogin, EditorHome and the other tuning pages are not named in this list, so without
    // this call nothing here would register them.
    Scripts::UI::Editors::RegisterEditorTypes(types);
    Scripts::Gorvane::Collectibles::RegisterCollectibleTypes(types);
    types.AddComponent<Visuals::BurstEffect>();
    types.AddComponent<Visuals::SparkEffect>();
    types.AddComponent<Scripts::Play::Money>();
    types.AddComponent<Scripts::UI::CurrencyCounter>();
    types.AddComponent<Scripts::UI::DiamondCurrency>();
    // Its header is under game/ui, but the class lives in the framework's namespace, hence the
    // different prefix.
    types.AddComponent<PlimsettGame::Managers::MenuManager>();
    types.AddComponent<Scripts::UI::GamePanel>();
    types.AddComponent<Scripts::UI::SettingsPanel>();
    types.AddComponent<Scripts::UI::LevelFailedPanel>();
    types.AddComponent<Scripts::UI::LevelSucceededPanel>();
    types.AddComponent<Scripts::UI::TutorialPanel>();
    types.AddComponent<Scripts::UI::EditorPanel>();
    types.AddComponent<Scripts::UI::UIController>();
    // The splash belongs to the first scene that is loaded, so this registration has to be done
    // before that scene is read.
    types.AddComponent<Scripts::UI::Splash>();
    types.AddComponent<Scripts::UI::LoadingScreen>();
}

} // namespace Game
