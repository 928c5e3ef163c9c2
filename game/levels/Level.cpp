/*
 * Keeps the life-cycle state of one level and announces its first two steps. Start looks up the
 * level's parts and moves the state to Loaded; OnFirstTouch moves it from there to Started. Later
 * states are set from outside, by LevelManager, which OnLevelBeforeFail calls to turn the pending
 * failure into a real one.
 */
#include "game/levels/Level.h"

#include "game/levels/LevelManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/gates/SoldierGate.h"
#include "game/play/Conveyor.h"
#include "game/play/MoveParent.h"
#include "game/play/PlayerFollower.h"
#include "game/squad/TeamManagement.h"

#include <array>
#include <string>

namespace Game::Scripts::LevelManagement {

namespace {
// In the enumeration's order, so a state's number indexes its name.
constexpr std::array<std::string_view, 7> StateNames{"NotLoaded", "Loaded",     "Started", "BeforeSuccess",
                                                     "Succeed",   "BeforeFail", "Failed"};
} // namespace

// Registers the names under their array positions, so a state added to the enumeration needs its
// name at the same position in StateNames.
void DeclareEnum(engine::EnumBuilder<Level::State>& names) {
    for (size_t i = 0; i < StateNames.size(); ++i) {
        names.Value(StateNames[i], static_cast<Level::State>(i));
    }
}

// A number outside the enumeration reads as "NotLoaded": 9 is past the seven names, and a negative
// number becomes a huge index in the unsigned cast.
std::string_view Level::StateName(State value) {
    const size_t index = static_cast<size_t>(value);
    return index < StateNames.size() ? StateNames[index] : StateNames[0];
}

void Level::Declare(engine::TypeBuilder<Level>& type) {
    type.Field("levelEvents", &Level::levelEvents)
        .Field("hasLevelBeforeSuccess", &Level::hasLevelBeforeSuccess)
        .Field("hasLevelBeforeFail", &Level::hasLevelBeforeFail)
        .Field("state", &Level::state)
        .Field("soldierGates", &Level::soldierGates)
        .Operation("OnFirstTouch", &Level::OnFirstTouch)
        .Operation("OnLevelBeforeSuccess", &Level::OnLevelBeforeSuccess)
        .Operation("OnLevelBeforeFail", &Level::OnLevelBeforeFail)
        .Operation("SetSoldierGates", &Level::SetSoldierGates);
}

namespace {
void LogState(const char* state) {
    engine::Log::Info("Game.Scripts.LevelManagement.Level",
                      "Level " + std::to_string(LevelManager::Instance()->DisplayingLevelIdx()) + " " +
                          state);
}
} // namespace

Play::PlayerFollower* Level::PlayerFollower() const {
    return _playerFollower.Get();
}
Play::MoveParent* Level::MoveParent() const {
    return _moveParent.Get();
}
Play::Conveyor* Level::Conveyor() const {
    return _conveyor.Get();
}
Gorvane::TeamManagement* Level::TeamManagement() const {
    return _teamManagement.Get();
}

// The parts and the Loaded state are in place before the channel is raised, so a listener can
// already use the getters and OnFirstTouch. A part missing from the hierarchy leaves its getter
// returning null.
void Level::Start() {
    state = State::NotLoaded;
    engine::GameObject& root = GetGameObject();
    _playerFollower = root.GetComponentInChildren<Play::PlayerFollower>();
    _moveParent = root.GetComponentInChildren<Play::MoveParent>();
    _conveyor = root.GetComponentInChildren<Play::Conveyor>();
    _teamManagement = root.GetComponentInChildren<Gorvane::TeamManagement>();
    state = State::Loaded;
    LogState("Loaded");
    LevelEvents::Raise(levelEvents.onLevelLoad);
}

// Only a Loaded level can start. A second touch, or one after the level has finished, changes
// nothing and raises nothing.
void Level::OnFirstTouch() {
    if (state != State::Loaded) {
        return;
    }
    state = State::Started;
    LogState("Started");
    LevelEvents::Raise(levelEvents.onLevelStart);
}

void Level::SetSoldierGates() {
    std::vector<Gorvane::Gates::SoldierGate*> found;
    GetGameObject().GetComponentsInChildren(found);
    // Replaces the whole list, so running it again leaves no duplicates or stale gates.
    soldierGates.assign(found.begin(), found.end());
}

void Level::OnLevelBeforeFail() {
    LevelManager::Instance()->FailCurrentLevel();
}

} // namespace Game::Scripts::LevelManagement
