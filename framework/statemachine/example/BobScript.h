#pragma once

#include "engine/data/TypeBuilder.h"
#include "framework/statemachine/FiniteStateMachine.h"
#include "framework/statemachine/example/BobStates.h"

namespace PlimsettGame::FiniteStateMachineSystem::Example {

// Shows the state machine in use: keys move Bob between walking, running, attacking, pausing
// and dying (P pause, W walk, A attack, R run, D die; S starts again once dead). An attack lasts
// a second and returns to the state it interrupted.
class BobScript : public FiniteStateMachine {
public:
    float timer = 0.0f;                         // seconds spent attacking
    BobStates previousState = BobStates::Start; // where an attack or a pause returns to

    void Awake() override;
    void Update() override;
    void FixedUpdate() override;

    static void Declare(engine::TypeBuilder<BobScript>& type) {
        FiniteStateMachine::Declare(type);
        type.Field("timer", &BobScript::timer).Field("previousState", &BobScript::previousState);
    }

protected:
    void DeclareStateHandlers(StateHandlers& handlers) override;

private:
    void EnterStart(BobStates previous);
    void EnterWalk();
    void UpdateWalk();
    void FixedUpdateWalk();
    void EnterRun();
    void UpdateRun();
    void EnterAttack(BobStates previous);
    void UpdateAttack();
    void EnterPause(BobStates previous);
    void UpdatePause();
    void ExitPause();
    void EnterDie();
    void UpdateDie();

    void Say(std::string_view line) const;
};

} // namespace PlimsettGame::FiniteStateMachineSystem::Example
