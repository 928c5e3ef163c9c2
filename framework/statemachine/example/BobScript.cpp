/*
 * Demonstrates the state machine with a character driven by the keyboard, whose handlers mostly
 * log a line. Awake registers the states and then their transitions. Each frame the current
 * state's handler runs first, then the keys request changes, which the machine accepts or refuses.
 * Attack and Pause both record the state they came from in previousState, and Attack returns there
 * by itself.
 */
#include "framework/statemachine/example/BobScript.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace PlimsettGame::FiniteStateMachineSystem::Example {

using engine::Input;
using engine::KeyCode;

void BobScript::Awake() {
    // Must come first, because AddTransitionsToState fails for states that are not registered yet.
    // It also runs EnterStart, with Start as the previous state, so the line about the dead is not
    // logged.
    InitializeFiniteStateMachine(BobStates::Start);
    AddTransitionsToState(BobStates::Start, {BobStates::Walk});
    AddTransitionsToState(BobStates::Walk,
                          {BobStates::Run, BobStates::Attack, BobStates::Pause, BobStates::Die});
    AddTransitionsToState(BobStates::Run,
                          {BobStates::Walk, BobStates::Attack, BobStates::Pause, BobStates::Die});
    AddTransitionsToState(BobStates::Attack,
                          {BobStates::Walk, BobStates::Run, BobStates::Pause, BobStates::Die});
    AddTransitionsToState(BobStates::Die, {BobStates::Start});
    AddTransitionsToState(BobStates::Pause, {BobStates::Walk, BobStates::Attack, BobStates::Run});
}

void BobScript::DeclareStateHandlers(StateHandlers& handlers) {
    handlers.Bind<&BobScript::EnterStart>("EnterStart")
        .Bind<&BobScript::EnterWalk>("EnterWalk")
        .Bind<&BobScript::UpdateWalk>("UpdateWalk")
        .Bind<&BobScript::FixedUpdateWalk>("FixedUpdateWalk")
        .Bind<&BobScript::EnterRun>("EnterRun")
        .Bind<&BobScript::UpdateRun>("UpdateRun")
        .Bind<&BobScript::EnterAttack>("EnterAttack")
        .Bind<&BobScript::UpdateAttack>("UpdateAttack")
        .Bind<&BobScript::EnterPause>("EnterPause")
        .Bind<&BobScript::UpdatePause>("UpdatePause")
        .Bind<&BobScript::ExitPause>("ExitPause")
        .Bind<&BobScript::EnterDie>("EnterDie")
        .Bind<&BobScript::UpdateDie>("UpdateDie");
}

void BobScript::Update() {
    // This override replaces the base method, so without this call no update handler would run.
    FiniteStateMachine::Update();
    // Pause has no transition to itself, so the test avoids a logged error. The other keys have no
    // such test: W while walking is refused and logged.
    if (Input::GetKeyDown(KeyCode::P) && !(CurrentState() == BobStates::Pause)) {
        ChangeCurrentState(BobStates::Pause);
    }
    // The keys are tested in turn against the state left by the one before. With S and W pressed
    // together in Die, UpdateDie goes to Start and this goes on to Walk.
    if (Input::GetKeyDown(KeyCode::W)) {
        ChangeCurrentState(BobStates::Walk);
    }
    if (Input::GetKeyDown(KeyCode::A)) {
        ChangeCurrentState(BobStates::Attack);
    }
    if (Input::GetKeyDown(KeyCode::R)) {
        ChangeCurrentState(BobStates::Run);
    }
    if (Input::GetKeyDown(KeyCode::D)) {
        ChangeCurrentState(BobStates::Die);
    }
}

void BobScript::FixedUpdate() {
    FiniteStateMachine::FixedUpdate();
}

void BobScript::EnterStart(BobStates previous) {
    if (previous == BobStates::Die) {
        Say("I am back from the dead");
    }
    Say("Starting Bob");
}

void BobScript::EnterWalk() {
    Say("Setting walk");
}

void BobScript::UpdateWalk() {
    Say("I am walking");
}

void BobScript::FixedUpdateWalk() {
    Say("Physics calculations also");
}

void BobScript::EnterRun() {
    Say("EnterRun");
}

void BobScript::UpdateRun() {
    Say("I am running");
}

void BobScript::EnterAttack(BobStates previous) {
    previousState = previous;
    // Restarted on every entry, so each attack runs its full second.
    timer = 0.0f;
}

void BobScript::UpdateAttack() {
    Say("I am attacking");
    timer += engine::Time::DeltaTime();
    // At 0.25 seconds per frame the fourth update reaches 1.0 and ends the attack. Attack can be
    // entered from Walk, Run or Pause, and its own transitions list all three, so the return is
    // legal.
    if (timer >= 1.0f) {
        ChangeCurrentState(previousState);
    }
}

void BobScript::EnterPause(BobStates previous) {
    previousState = previous;
}

void BobScript::UpdatePause() {}

void BobScript::ExitPause() {}

void BobScript::EnterDie() {
    Say("I am so dead right now");
}

void BobScript::UpdateDie() {
    // S is read only here, so it has an effect only in Die.
    if (Input::GetKeyDown(KeyCode::S)) {
        ChangeCurrentState(BobStates::Start);
    }
}

void BobScript::Say(std::string_view line) const {
    engine::Log::Info(TypeName(), line);
}

} // namespace PlimsettGame::FiniteStateMachineSystem::Example
