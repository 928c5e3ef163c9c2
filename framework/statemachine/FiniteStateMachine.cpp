/*
 * Runs a component's named states: handlers are looked up by slot name once, when a state is
 * registered, and then called through function pointers. Initialization collects the handlers,
 * registers the states and enters the first one; only then do the engine's ticks reach a state.
 * ChangeCurrentState checks a request, runs the exit and enter handlers, and copies the new
 * state's tick handlers into the machine. Transitions can be added only to registered states, so
 * owners declare them after initializing.
 */
#include "framework/statemachine/FiniteStateMachine.h"

#include "engine/core/Log.h"

namespace PlimsettGame::FiniteStateMachineSystem {

namespace {

void DoNothingUpdateOf(FiniteStateMachine& machine) {
    machine.DoNothingUpdate();
}

void DoNothingEnterExitOf(FiniteStateMachine& machine, const StateKey& state) {
    machine.DoNothingEnterExit(state);
}

} // namespace

// Each slot starts with a function that does nothing, so a state without handlers can be called
// like any other. The slots keep the owner's address, so the machine must stay where it is in
// memory.
FiniteStateMachine::State::State(FiniteStateMachine& owner, StateKey stateName)
    : name(stateName), updateMethod(owner, &DoNothingUpdateOf), fixedUpdateMethod(owner, &DoNothingUpdateOf),
      lateUpdateMethod(owner, &DoNothingUpdateOf), enterMethod(owner, &DoNothingEnterExitOf),
      exitMethod(owner, &DoNothingEnterExitOf) {}

// The result points into _entries and holds only until the next Store or Clear, since adding an
// entry can move the others.
const FiniteStateMachine::StateHandlers::Entry*
FiniteStateMachine::StateHandlers::Find(std::string_view slotName) const {
    for (const Entry& entry : _entries) {
        if (entry.name == slotName) {
            return &entry;
        }
    }
    return nullptr;
}

void FiniteStateMachine::StateHandlers::Store(std::string_view slotName, UpdateMethod::Call update,
                                              EnterExitMethod::Call enterExit) {
    for (Entry& entry : _entries) {
        if (entry.name == slotName) {
            entry.update = update;
            entry.enterExit = enterExit;
            return;
        }
    }
    _entries.push_back({std::string(slotName), update, enterExit});
}

FiniteStateMachine::UpdateMethod::Call
FiniteStateMachine::StateHandlers::FindUpdate(std::string_view slotName) const {
    const Entry* entry = Find(slotName);
    return entry != nullptr ? entry->update : nullptr;
}

FiniteStateMachine::EnterExitMethod::Call
FiniteStateMachine::StateHandlers::FindEnterExit(std::string_view slotName) const {
    const Entry* entry = Find(slotName);
    return entry != nullptr ? entry->enterExit : nullptr;
}

// FindUpdate returns null both for an unbound name and for a handler that takes a state; this
// tells the two apart.
bool FiniteStateMachine::StateHandlers::TakesState(std::string_view slotName) const {
    const Entry* entry = Find(slotName);
    return entry != nullptr && entry->update == nullptr;
}

void FiniteStateMachine::LogAlreadyInitialized() const {
    const std::string owner = OwnerName();
    engine::Log::Error(owner, "The FiniteStateMachine component on " + owner + " is already initialized.");
}

void FiniteStateMachine::BeginInitialization() {
    // Set first because CreateNewState refuses to work on an uninitialized machine.
    _initialized = true;
    _states.clear();
    // Clearing _states destroys the state this pointed to.
    _currentState = nullptr;
    _handlers.Clear();
    // Handlers must be in the table before any state is created: CreateNewState copies them from
    // it, and a later binding would not reach an existing state.
    DeclareStateHandlers(_handlers);
}

void FiniteStateMachine::FinishInitialization(const StateKey& initialState, bool debug) {
    State* initial = FindState(initialState);
    if (initial == nullptr) {
        // A value outside the enumeration: there is no state to start in, so nothing may run.
        const std::string owner = OwnerName();
        engine::Log::Error(owner, owner + ": the initial state " + initialState.Name() +
                                      " is not a state of its enumeration.");
        // Cleared so that later operations are refused and initialization can be tried again.
        _initialized = false;
        return;
    }
    // Set before the enter handler runs, so that handler can already request a change. Transitions
    // the owner adds after initialization do not exist at that point, so a change relying on them
    // is refused unless forced.
    _currentState = initial;
    _inTransition = false;
    _debugMode = debug;
    // There is no former state yet, so the handler receives the initial state itself.
    initial->enterMethod(initial->name);
    // The enter handler may already have moved on; the ticks follow wherever the machine is.
    _onUpdate = _currentState->updateMethod;
    _onFixedUpdate = _currentState->fixedUpdateMethod;
    _onLateUpdate = _currentState->lateUpdateMethod;
    if (_debugMode) {
        const std::string owner = OwnerName();
        engine::Log::Info(owner, "FiniteStateMachine : " + owner + " initialized with " +
                                     initial->name.Name() + " state.");
    }
}

bool FiniteStateMachine::CreateNewState(const StateKey& newState) {
    if (!Initialized()) {
        return false;
    }
    // The name becomes part of the slot names: Walk looks for EnterWalk, UpdateWalk and so on. A
    // value the enumeration does not declare is named by its number, so 7 would look for Enter7.
    const std::string stateName = newState.Name();
    if (_states.find(newState) != _states.end()) {
        const std::string owner = OwnerName();
        engine::Log::Info(owner, "State " + stateName + " is already registered in " + owner + ".");
        return false;
    }
    State state(*this, newState);
    const std::string owner = OwnerName();
    const auto bindEnterExit = [&](EnterExitMethod& slot, const std::string& slotName) {
        if (const EnterExitMethod::Call call = _handlers.FindEnterExit(slotName)) {
            slot = EnterExitMethod(*this, call);
        }
    };
    const auto bindUpdate = [&](UpdateMethod& slot, const std::string& slotName) {
        if (const UpdateMethod::Call call = _handlers.FindUpdate(slotName)) {
            slot = UpdateMethod(*this, call);
        } else if (_handlers.TakesState(slotName)) {
            engine::Log::Error(owner,
                               owner + ": " + slotName + " takes a state, but per-frame handlers take none.");
        }
    };
    bindEnterExit(state.enterMethod, "Enter" + stateName);
    bindUpdate(state.updateMethod, "Update" + stateName);
    bindUpdate(state.fixedUpdateMethod, "FixedUpdate" + stateName);
    bindUpdate(state.lateUpdateMethod, "LateUpdate" + stateName);
    bindEnterExit(state.exitMethod, "Exit" + stateName);
    // Map elements stay in place when others are added, so _currentState remains valid as states
    // are registered later.
    _states.emplace(newState, std::move(state));
    return true;
}

bool FiniteStateMachine::AddTransitionsToState(const StateKey& sourceState,
                                               const std::vector<StateKey>& transitions,
                                               bool forceTransition) {
    if (!Initialized()) {
        return false;
    }
    State* source = FindState(sourceState);
    if (source == nullptr) {
        return false;
    }
    // Each call overwrites the flag, so a later call with the default argument withdraws an
    // earlier permission to go anywhere.
    source->forceTransition = forceTransition;
    // Targets are not checked for registration here; IsLegalTransition rejects unregistered ones
    // when a change is requested. A duplicate is logged and skipped, and the call still returns
    // true.
    for (const StateKey& target : transitions) {
        const auto known = std::find(source->transitions.begin(), source->transitions.end(), target);
        if (known == source->transitions.end()) {
            source->transitions.push_back(target);
        } else {
            const std::string owner = OwnerName();
            engine::Log::Error(owner, "State: " + source->name.Name() +
                                          " already contains a transition for " + target.Name() + " in " +
                                          owner + ".");
        }
    }
    return true;
}

bool FiniteStateMachine::IsLegalTransition(const StateKey& fromState, const StateKey& toState) {
    if (!Initialized()) {
        return false;
    }
    const State* from = FindState(fromState);
    if (from == nullptr || FindState(toState) == nullptr) {
        return false;
    }
    // Staying in the same state gets no special treatment: it needs the flag or its own entry in
    // the list.
    return from->forceTransition ||
           std::find(from->transitions.begin(), from->transitions.end(), toState) != from->transitions.end();
}

bool FiniteStateMachine::ChangeCurrentState(const StateKey& newState, bool forceTransition) {
    if (!Initialized() || _currentState == nullptr) {
        return false;
    }
    // An exit or enter handler running inside a change cannot start another one, which would leave
    // the outer change working with an outdated former state. The enter handler of the initial
    // state runs outside this guard.
    if (_inTransition) {
        if (_debugMode) {
            const std::string owner = OwnerName();
            engine::Log::Warning(owner, owner + " requests transition to state " + newState.Name() +
                                            " when still transitioning.");
        }
        return false;
    }
    State* target = FindState(newState);
    // A forced change still needs a registered target: there is nothing to enter otherwise.
    if (target != nullptr && (forceTransition || IsLegalTransition(_currentState->name, newState))) {
        if (_debugMode) {
            const std::string owner = OwnerName();
            engine::Log::Info(owner, owner + " transition: " + _currentState->name.Name() + " -> " +
                                         target->name.Name() + ".");
        }
        State* former = _currentState;
        _inTransition = true;
        // For Walk to Run, ExitWalk receives Run first and then EnterRun receives Walk.
        // _currentState moves only after both have returned.
        former->exitMethod(target->name);
        target->enterMethod(former->name);
        _currentState = target;
        _inTransition = false;
        // These are copies, so a change made inside an update handler lets that handler finish,
        // and the new state's handler runs from the next tick.
        _onUpdate = target->updateMethod;
        _onFixedUpdate = target->fixedUpdateMethod;
        _onLateUpdate = target->lateUpdateMethod;
        return true;
    }
    const std::string owner = OwnerName();
    engine::Log::Error(owner, owner + " requests transition: " + _currentState->name.Name() + " -> " +
                                  newState.Name() + " is not a defined transition.");
    return false;
}

bool FiniteStateMachine::Initialized() {
    if (_initialized) {
        return true;
    }
    const std::string owner = OwnerName();
    engine::Log::Error(owner, owner + ": FiniteStateMachine is not initialized. You need to call "
                                      "InitializeFiniteStateMachine().");
    return false;
}

const FiniteStateMachine::State* FiniteStateMachine::FindState(const StateKey& state) const {
    const auto found = _states.find(state);
    return found != _states.end() ? &found->second : nullptr;
}

FiniteStateMachine::State* FiniteStateMachine::FindState(const StateKey& state) {
    const auto found = _states.find(state);
    return found != _states.end() ? &found->second : nullptr;
}

} // namespace PlimsettGame::FiniteStateMachineSystem
