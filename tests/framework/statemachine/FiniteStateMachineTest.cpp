/*
 * Tests a state machine whose states are enumeration values and whose handlers are bound by slot
 * and state name. Initialising registers the enumeration's values and enters the first state;
 * transitions are then declared, and changes are checked against them unless forced. A test
 * machine writes each handler call to a list, so the tests can compare the exact order of calls,
 * the arguments and the state that was current at the time. Refusals are judged by the return
 * value together with the captured log.
 */
#include "framework/statemachine/FiniteStateMachine.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::LogLevel;
using PlimsettGame::FiniteStateMachineSystem::FiniteStateMachine;
using PlimsettGame::FiniteStateMachineSystem::StateKey;

enum class Door { Closed = 0, Open = 1, Locked = 2 };
// Gives the values their names. StateKey and the log messages use them, so Door::Open shows as
// "Open", while a number without a declared value, such as 7, shows as "7".
inline void DeclareEnum(engine::EnumBuilder<Door>& e) {
    e.Value("Closed", Door::Closed).Value("Open", Door::Open).Value("Locked", Door::Locked);
}

// Declared out of numeric order: registration still runs 0, 1, 2.
enum class Shuffled { Two = 2, Zero = 0, One = 1 };
inline void DeclareEnum(engine::EnumBuilder<Shuffled>& e) {
    e.Value("Two", Shuffled::Two).Value("Zero", Shuffled::Zero).Value("One", Shuffled::One);
}

// First and Again share the number 0, so registering the values meets the same state twice.
enum class Aliased { First = 0, Again = 0, Second = 1 };
inline void DeclareEnum(engine::EnumBuilder<Aliased>& e) {
    e.Value("First", Aliased::First).Value("Again", Aliased::Again).Value("Second", Aliased::Second);
}

// Records every handler call as "Slot:State(argument)".
class DoorMachine : public FiniteStateMachine {
public:
    std::vector<std::string> calls;
    // The current state's name as seen from inside enter and exit handlers, which shows when the
    // machine switches over.
    std::vector<std::string> currentDuringHandlers;
    bool requestFromExit = false;
    // Starts as true, so a false afterwards proves that the request was really made and refused.
    bool requestResult = true;

    // The handlers differ in signature on purpose: a state argument may be taken as the
    // enumeration value, as a StateKey, or left out.
    void EnterClosed(Door from) { Record("EnterClosed", from); }
    void UpdateClosed() { calls.push_back("UpdateClosed"); }
    void ExitClosed(Door to) {
        Record("ExitClosed", to);
        if (requestFromExit) {
            // Forced, so a missing transition can't be the reason for the refusal; only the change
            // already under way can.
            requestResult = ChangeCurrentState(Door::Locked, true);
        }
    }
    void EnterOpen(const StateKey& from) {
        calls.push_back("EnterOpen(" + from.Name() + ")");
        currentDuringHandlers.push_back(CurrentState().Name());
    }
    void UpdateOpen() { calls.push_back("UpdateOpen"); }
    void FixedUpdateOpen() { calls.push_back("FixedUpdateOpen"); }
    void LateUpdateOpen() { calls.push_back("LateUpdateOpen"); }
    void ExitOpen() { calls.push_back("ExitOpen"); }
    void EnterLocked() { calls.push_back("EnterLocked"); }

protected:
    void DeclareStateHandlers(StateHandlers& handlers) override {
        // Each name joins a slot (Enter, Update, FixedUpdate, LateUpdate or Exit) to a declared
        // state name. Combinations left out, such as UpdateLocked, simply have no handler.
        handlers.Bind<&DoorMachine::EnterClosed>("EnterClosed")
            .Bind<&DoorMachine::UpdateClosed>("UpdateClosed")
            .Bind<&DoorMachine::ExitClosed>("ExitClosed")
            .Bind<&DoorMachine::EnterOpen>("EnterOpen")
            .Bind<&DoorMachine::UpdateOpen>("UpdateOpen")
            .Bind<&DoorMachine::FixedUpdateOpen>("FixedUpdateOpen")
            .Bind<&DoorMachine::LateUpdateOpen>("LateUpdateOpen")
            .Bind<&DoorMachine::ExitOpen>("ExitOpen")
            .Bind<&DoorMachine::EnterLocked>("EnterLocked");
    }

private:
    void Record(const std::string& slot, Door state) {
        calls.push_back(slot + "(" + StateKey(state).Name() + ")");
        currentDuringHandlers.push_back(CurrentState().Name());
    }
};

class FiniteStateMachineTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::Reset();
        // Left uninitialised, so each test picks its own initial state and debug setting.
        machine = engine::GameObject::Create("Door")->AddComponent<DoorMachine>();
    }
    void TearDown() override { engine::Runtime::Reset(); }

    std::string Owner() const { return std::string(machine->TypeName()); }

    engine::LogCapture log;
    DoorMachine* machine = nullptr;
};

TEST_F(FiniteStateMachineTest, TheInitialEnterHandlerComesFromTheInitialStateItself) {
    machine->InitializeFiniteStateMachine(Door::Closed);
    // There is no earlier state at this point, so the handler is given Closed, the state being
    // entered.
    EXPECT_EQ(machine->calls, std::vector<std::string>{"EnterClosed(Closed)"});
    EXPECT_EQ(machine->CurrentState(), Door::Closed);
    EXPECT_EQ(log.CountAt(LogLevel::Info), 0); // no debug lines unless asked for
}

TEST_F(FiniteStateMachineTest, DebugModeAnnouncesTheInitialState) {
    machine->InitializeFiniteStateMachine(Door::Open, true);
    EXPECT_TRUE(
        log.Contains(LogLevel::Info, "FiniteStateMachine : " + Owner() + " initialized with Open state."));
}

TEST_F(FiniteStateMachineTest, ExitRunsBeforeEnterWithTheOtherStateAndTheFormerStillCurrent) {
    machine->InitializeFiniteStateMachine(Door::Closed);
    machine->AddTransitionsToState(Door::Closed, {Door::Open});
    // Drops the enter call made by the initialisation, so the lists hold the change alone.
    machine->calls.clear();
    machine->currentDuringHandlers.clear();
    EXPECT_TRUE(machine->ChangeCurrentState(Door::Open));
    EXPECT_EQ(machine->calls, (std::vector<std::string>{"ExitClosed(Open)", "EnterOpen(Closed)"}));
    // Both handlers see Closed: the current state is replaced only after the new state's enter
    // handler has returned.
    EXPECT_EQ(machine->currentDuringHandlers, (std::vector<std::string>{"Closed", "Closed"}));
    EXPECT_EQ(machine->CurrentState(), Door::Open);
}

TEST_F(FiniteStateMachineTest, EngineTicksReachOnlyTheCurrentStatesHandlers) {
    machine->InitializeFiniteStateMachine(Door::Closed);
    machine->AddTransitionsToState(Door::Closed, {Door::Open});
    engine::Runtime::Get().Step(0.02f);
    EXPECT_EQ(machine->calls.back(), "UpdateClosed");
    machine->ChangeCurrentState(Door::Open);
    machine->calls.clear();
    engine::Runtime::Get().Step(0.02f);
    // One 0.02 s frame runs the fixed update first, then the update, then the late update.
    // UpdateClosed is absent because Closed is no longer current.
    EXPECT_EQ(machine->calls, (std::vector<std::string>{"FixedUpdateOpen", "UpdateOpen", "LateUpdateOpen"}));
}

TEST_F(FiniteStateMachineTest, BeforeInitialisationTicksDoNothingAndEveryOperationFails) {
    engine::Runtime::Get().Step(0.02f);
    EXPECT_TRUE(machine->calls.empty());
    EXPECT_FALSE(machine->CurrentState().IsSet());
    const std::string guard =
        Owner() + ": FiniteStateMachine is not initialized. You need to call InitializeFiniteStateMachine().";
    EXPECT_FALSE(machine->CreateNewState(Door::Open));
    EXPECT_FALSE(machine->AddTransitionsToState(Door::Closed, {Door::Open}));
    EXPECT_FALSE(machine->IsLegalTransition(Door::Closed, Door::Open));
    EXPECT_FALSE(machine->ChangeCurrentState(Door::Open, true));
    // One error for each of the four refused calls. Even the forced change fails, since force
    // doesn't stand in for initialisation.
    EXPECT_EQ(log.CountAt(LogLevel::Error), 4);
    EXPECT_TRUE(log.Contains(LogLevel::Error, guard));
}

TEST_F(FiniteStateMachineTest, ASecondInitialisationIsRefusedAndChangesNothing) {
    machine->InitializeFiniteStateMachine(Door::Closed);
    machine->AddTransitionsToState(Door::Closed, {Door::Open});
    machine->calls.clear();
    machine->InitializeFiniteStateMachine(Door::Open);
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "The FiniteStateMachine component on " + Owner() + " is already initialized."));
    EXPECT_TRUE(machine->calls.empty());
    EXPECT_EQ(machine->CurrentState(), Door::Closed);
    // The transition declared before the second attempt is still there, so the refusal didn't
    // reset the table.
    EXPECT_TRUE(machine->IsLegalTransition(Door::Closed, Door::Open));
}

TEST_F(FiniteStateMachineTest, StatesRegisterInAscendingNumberOnce) {
    // Declares no handlers at all; registration and transitions work without them.
    class Counter : public FiniteStateMachine {};
    auto* counter = engine::GameObject::Create("Counter")->AddComponent<Counter>();
    counter->InitializeFiniteStateMachine(Shuffled::One);
    EXPECT_EQ(counter->CurrentState(), Shuffled::One);
    // Initialising has already registered every Shuffled value, so adding Two again returns false
    // with an information line, not an error.
    EXPECT_FALSE(counter->CreateNewState(Shuffled::Two));
    EXPECT_TRUE(log.Contains(LogLevel::Info,
                             "State Two is already registered in " + std::string(counter->TypeName()) + "."));
    // Another enumeration's states are other states, even with the same number.
    EXPECT_TRUE(counter->CreateNewState(Door::Open));
    // Door::Open and Shuffled::One are both number 1, yet no transition joins them: registering a
    // state doesn't make it reachable.
    EXPECT_FALSE(counter->IsLegalTransition(Shuffled::One, Door::Open));
}

TEST_F(FiniteStateMachineTest, AnAliasedValueFailsRegistrationAndLeavesTheMachineUninitialised) {
    class Aliases : public FiniteStateMachine {};
    auto* aliases = engine::GameObject::Create("Aliases")->AddComponent<Aliases>();
    aliases->InitializeFiniteStateMachine(Aliased::First);
    // The change is forced, so the refusal comes from the failed initialisation and not from a
    // missing transition.
    EXPECT_FALSE(aliases->ChangeCurrentState(Aliased::Second, true));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "FiniteStateMachine is not initialized."));
}

// One question put to the transition table. The transitions and the force flag are declared for
// Closed alone, whatever state the question starts from.
struct LegalityCase {
    // Used as the test's name suffix, so it must be unique and hold only letters, digits or
    // underscores.
    const char* name;
    std::vector<StateKey> transitions;
    bool force;
    Door from;
    Door to;
    bool legal;
};

class LegalityTest : public FiniteStateMachineTest, public ::testing::WithParamInterface<LegalityCase> {};

TEST_P(LegalityTest, FollowsTheDeclaredTransitions) {
    const LegalityCase& c = GetParam();
    machine->InitializeFiniteStateMachine(Door::Closed);
    machine->AddTransitionsToState(Door::Closed, c.transitions, c.force);
    EXPECT_EQ(machine->IsLegalTransition(c.from, c.to), c.legal);
}

// Without force, a state reaches just what it lists, and itself only if listed. With force, it
// reaches every registered state including itself, but still not the unregistered 7. Force on
// Closed gives Open nothing, so Open to Closed stays illegal.
INSTANTIATE_TEST_SUITE_P(
    Cases, LegalityTest,
    ::testing::Values(LegalityCase{"Listed", {Door::Open}, false, Door::Closed, Door::Open, true},
                      LegalityCase{"NotListed", {Door::Open}, false, Door::Closed, Door::Locked, false},
                      LegalityCase{"SelfNotListed", {Door::Open}, false, Door::Closed, Door::Closed, false},
                      LegalityCase{"SelfListed", {Door::Closed}, false, Door::Closed, Door::Closed, true},
                      LegalityCase{"ForcedGoesAnywhere", {}, true, Door::Closed, Door::Locked, true},
                      LegalityCase{"ForcedIncludingItself", {}, true, Door::Closed, Door::Closed, true},
                      LegalityCase{"OnlyTheSourceIsForced", {}, true, Door::Open, Door::Closed, false},
                      LegalityCase{
                          "UnregisteredTarget", {}, true, Door::Closed, static_cast<Door>(7), false}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(FiniteStateMachineTest, ForceTransitionOfALaterDeclarationOverwritesTheEarlierOne) {
    machine->InitializeFiniteStateMachine(Door::Closed);
    machine->AddTransitionsToState(Door::Closed, {}, true);
    // The force argument is left at its default here, and that replaces the earlier true. Locked
    // was reachable only through force, so it no longer is.
    machine->AddTransitionsToState(Door::Closed, {Door::Open});
    EXPECT_FALSE(machine->IsLegalTransition(Door::Closed, Door::Locked));
    EXPECT_FALSE(machine->AddTransitionsToState(static_cast<Door>(9), {Door::Open}));
    EXPECT_EQ(log.CountAt(LogLevel::Error), 0); // an unregistered source fails quietly
}

TEST_F(FiniteStateMachineTest, ADuplicateTransitionIsReportedAndTheRestAreStillAdded) {
    machine->InitializeFiniteStateMachine(Door::Closed);
    // Open is listed twice: the second is logged as an error, Locked after it is still added, and
    // the call returns true.
    EXPECT_TRUE(machine->AddTransitionsToState(Door::Closed, {Door::Open, Door::Open, Door::Locked}));
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "State: Closed already contains a transition for Open in " + Owner() + "."));
    EXPECT_TRUE(machine->IsLegalTransition(Door::Closed, Door::Locked));
}

TEST_F(FiniteStateMachineTest, AnUndeclaredChangeIsRefusedAndAForcedOneSucceeds) {
    machine->InitializeFiniteStateMachine(Door::Closed);
    machine->calls.clear();
    EXPECT_FALSE(machine->ChangeCurrentState(Door::Locked));
    EXPECT_TRUE(log.Contains(
        LogLevel::Error, Owner() + " requests transition: Closed -> Locked is not a defined transition."));
    EXPECT_EQ(machine->CurrentState(), Door::Closed);
    // A refused change must not run the exit handler either, or the old state would be left half
    // closed down.
    EXPECT_TRUE(machine->calls.empty());

    // Force skips the transition table, but the exit and enter handlers still run in their usual
    // order.
    EXPECT_TRUE(machine->ChangeCurrentState(Door::Locked, true));
    EXPECT_EQ(machine->calls, (std::vector<std::string>{"ExitClosed(Locked)", "EnterLocked"}));
    EXPECT_EQ(machine->CurrentState(), Door::Locked);
}

TEST_F(FiniteStateMachineTest, AForcedChangeToAValueOutsideTheEnumerationIsRefused) {
    machine->InitializeFiniteStateMachine(Door::Closed);
    // Force lifts the need for a declared transition, not the need for a registered target.
    EXPECT_FALSE(machine->ChangeCurrentState(static_cast<Door>(7), true));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Closed -> 7 is not a defined transition."));
    EXPECT_EQ(machine->CurrentState(), Door::Closed);
}

TEST_F(FiniteStateMachineTest, AnInitialStateOutsideTheEnumerationLeavesTheMachineUninitialised) {
    machine->InitializeFiniteStateMachine(static_cast<Door>(7));
    EXPECT_FALSE(machine->CurrentState().IsSet());
    // Open is a valid state and the change is forced, so only the failed initialisation can
    // explain the refusal.
    EXPECT_FALSE(machine->ChangeCurrentState(Door::Open, true));
    engine::Runtime::Get().Step(0.02f);
    EXPECT_TRUE(machine->calls.empty());
}

TEST_F(FiniteStateMachineTest, ARequestFromInsideAHandlerIsRefusedAndWarnedOnlyInDebugMode) {
    for (const bool debug : {false, true}) {
        // The reset discards the previous machine, so the pointer is renewed straight after it.
        // Each round starts with nothing initialised.
        engine::Runtime::Reset();
        machine = engine::GameObject::Create("Door")->AddComponent<DoorMachine>();
        log.Clear();
        machine->InitializeFiniteStateMachine(Door::Closed, debug);
        machine->AddTransitionsToState(Door::Closed, {Door::Open});
        machine->requestFromExit = true;
        // The refused inner request doesn't disturb the outer change, which still completes and
        // ends in Open.
        EXPECT_TRUE(machine->ChangeCurrentState(Door::Open));
        EXPECT_FALSE(machine->requestResult);
        EXPECT_EQ(machine->CurrentState(), Door::Open);
        // The refusal is the same in both rounds; only the messages depend on debug mode, so their
        // presence is compared with the flag.
        EXPECT_EQ(log.Contains(LogLevel::Warning,
                               Owner() + " requests transition to state Locked when still transitioning."),
                  debug);
        EXPECT_EQ(log.Contains(LogLevel::Info, Owner() + " transition: Closed -> Open."), debug);
    }
}

TEST_F(FiniteStateMachineTest, AnEnterHandlerBoundToAPerFrameSlotIsReportedAndDoesNothing) {
    class Miswired : public FiniteStateMachine {
    public:
        int entered = 0;
        // Takes a state as an enter handler would, which doesn't fit the per-frame slot it is
        // bound to below.
        void Takes(Door /*state*/) { ++entered; }

    protected:
        void DeclareStateHandlers(StateHandlers& handlers) override {
            handlers.Bind<&Miswired::Takes>("UpdateOpen");
        }
    };
    auto* miswired = engine::GameObject::Create("Miswired")->AddComponent<Miswired>();
    miswired->InitializeFiniteStateMachine(Door::Open);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "UpdateOpen takes a state, but per-frame handlers take none."));
    // Open is current, so this frame would call the handler if the faulty binding had been kept;
    // the counter must stay at zero.
    engine::Runtime::Get().Step(0.02f);
    EXPECT_EQ(miswired->entered, 0);
}

} // namespace
