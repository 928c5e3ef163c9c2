#pragma once

#include "engine/core/Component.h"
#include "engine/data/TypeBuilder.h"
#include "game/levels/LevelEvents.h"

#include <string_view>
#include <vector>

namespace Game::Scripts::Play {
class Conveyor;
class MoveParent;
class PlayerFollower;
} // namespace Game::Scripts::Play

namespace Game::Scripts::Gorvane {
class TeamManagement;
}

namespace Game::Scripts::Gorvane::Gates {
class SoldierGate;
}

namespace Game::Scripts::LevelManagement {

// The root component of every level template: the level's life-cycle state, announced through
// its channels.
class Level final : public engine::Component {
public:
    enum class State {
        NotLoaded = 0,
        Loaded = 1,
        Started = 2,
        BeforeSuccess = 3,
        Succeed = 4,
        BeforeFail = 5,
        Failed = 6
    };

    LevelEvents levelEvents;
    bool hasLevelBeforeSuccess = true;
    bool hasLevelBeforeFail = true;
    State state = State::NotLoaded;
    // Every soldier gate of the template, kept in its authored data (SetSoldierGates fills it
    // while authoring; play never does).
    std::vector<engine::Ref<Gorvane::Gates::SoldierGate>> soldierGates;

    // The level's parts, found when it starts.
    Play::PlayerFollower* PlayerFollower() const;
    Play::MoveParent* MoveParent() const;
    Play::Conveyor* Conveyor() const;
    Gorvane::TeamManagement* TeamManagement() const;

    // The state's authored name ("Started").
    static std::string_view StateName(State value);

    bool IsFinished() const {
        return state == State::BeforeSuccess || state == State::Succeed || state == State::BeforeFail ||
               state == State::Failed;
    }

    void Start() override;
    void OnFirstTouch();
    // Entering BeforeSuccess has no follow-up of its own: the game's code never enters it, and
    // authored bindings that do decide themselves what comes next.
    void OnLevelBeforeSuccess() {}
    void OnLevelBeforeFail();
    // The active soldier gates below the level, in hierarchy order.
    void SetSoldierGates();

    static void Declare(engine::TypeBuilder<Level>& type);

private:
    engine::Ref<Play::PlayerFollower> _playerFollower;
    engine::Ref<Play::MoveParent> _moveParent;
    engine::Ref<Play::Conveyor> _conveyor;
    engine::Ref<Gorvane::TeamManagement> _teamManagement;
};

void DeclareEnum(engine::EnumBuilder<Level::State>& names);

} // namespace Game::Scripts::LevelManagement
