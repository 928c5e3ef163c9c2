#pragma once

#include "engine/core/Component.h"
#include "engine/data/TypeBuilder.h"
#include "framework/statemachine/StateKey.h"

#include <algorithm>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace PlimsettGame::FiniteStateMachineSystem {

// Base of components that live in named states. The owner names its states with an enumeration
// (declared with DeclareEnum), binds up to five handlers per state under the slot names
// Enter<State>, Update<State>, FixedUpdate<State>, LateUpdate<State> and Exit<State> in
// DeclareStateHandlers, and calls InitializeFiniteStateMachine once:
//
//     void DeclareStateHandlers(StateHandlers& handlers) override {
//         handlers.Bind<&Bob::EnterWalk>("EnterWalk").Bind<&Bob::UpdateWalk>("UpdateWalk");
//     }
//     void Awake() override { InitializeFiniteStateMachine(BobStates::Start); }
//
// Enter handlers receive the state the machine comes from and exit handlers the one it goes to,
// as the enumeration or as a StateKey; they may also take nothing. A slot without a handler does
// nothing. Every change is checked against the transitions the owner declared.
class FiniteStateMachine : public engine::Component {
public:
    // A per-tick handler: no arguments.
    class UpdateMethod {
    public:
        using Call = void (*)(FiniteStateMachine&);
        UpdateMethod() = default;
        UpdateMethod(FiniteStateMachine& owner, Call call) : _owner(&owner), _call(call) {}
        void operator()() const {
            if (_owner != nullptr && _call != nullptr) {
                _call(*_owner);
            }
        }

    private:
        FiniteStateMachine* _owner = nullptr;
        Call _call = nullptr;
    };

    // An enter or exit handler: the other state of the change.
    class EnterExitMethod {
    public:
        using Call = void (*)(FiniteStateMachine&, const StateKey&);
        EnterExitMethod() = default;
        EnterExitMethod(FiniteStateMachine& owner, Call call) : _owner(&owner), _call(call) {}
        void operator()(const StateKey& state) const {
            if (_owner != nullptr && _call != nullptr) {
                _call(*_owner, state);
            }
        }

    private:
        FiniteStateMachine* _owner = nullptr;
        Call _call = nullptr;
    };

    struct State {
        State(FiniteStateMachine& owner, StateKey stateName);

        StateKey name;
        UpdateMethod updateMethod;
        UpdateMethod fixedUpdateMethod;
        UpdateMethod lateUpdateMethod;
        EnterExitMethod enterMethod; // receives the state the machine comes from
        EnterExitMethod exitMethod;  // receives the state the machine goes to
        bool forceTransition = false;
        std::vector<StateKey> transitions;
    };

    // The owner's handlers by slot name, filled once in DeclareStateHandlers.
    class StateHandlers {
    public:
        // Method is a member function of the owner taking nothing, the owner's enumeration or a
        // StateKey. A second binding of the same slot name replaces the first.
        template <auto Method>
        StateHandlers& Bind(std::string_view slotName);

        // Null when nothing is bound under the name.
        UpdateMethod::Call FindUpdate(std::string_view slotName) const;
        EnterExitMethod::Call FindEnterExit(std::string_view slotName) const;
        // True when a handler that needs an argument sits under the name.
        bool TakesState(std::string_view slotName) const;
        void Clear() { _entries.clear(); }

    private:
        struct Entry {
            std::string name;
            UpdateMethod::Call update = nullptr; // null for handlers that take a state
            EnterExitMethod::Call enterExit = nullptr;
        };
        template <typename M>
        struct MethodTraits;
        template <typename C>
        struct MethodTraits<void (C::*)()> {
            using Owner = C;
            static constexpr bool TakesState = false;
        };
        template <typename C, typename A>
        struct MethodTraits<void (C::*)(A)> {
            using Owner = C;
            using Argument = std::remove_cv_t<std::remove_reference_t<A>>;
            static constexpr bool TakesState = true;
        };

        template <auto Method>
        static void CallWithoutState(FiniteStateMachine& machine) {
            using Owner = typename MethodTraits<decltype(Method)>::Owner;
            (static_cast<Owner&>(machine).*Method)();
        }
        template <auto Method>
        static void CallIgnoringState(FiniteStateMachine& machine, const StateKey& /*state*/) {
            CallWithoutState<Method>(machine);
        }
        template <auto Method>
        static void CallWithState(FiniteStateMachine& machine, const StateKey& state) {
            using Traits = MethodTraits<decltype(Method)>;
            using Owner = typename Traits::Owner;
            using Argument = typename Traits::Argument;
            if constexpr (std::is_enum_v<Argument>) {
                (static_cast<Owner&>(machine).*Method)(state.As<Argument>());
            } else {
                (static_cast<Owner&>(machine).*Method)(state);
            }
        }

        const Entry* Find(std::string_view slotName) const;
        void Store(std::string_view slotName, UpdateMethod::Call update, EnterExitMethod::Call enterExit);

        std::vector<Entry> _entries;
    };

    // E is the owner's state enumeration. Registers one state per value in ascending order,
    // enters the initial state (its enter handler sees the initial state as where it comes from).
    template <typename E>
    void InitializeFiniteStateMachine(E initialState, bool debug = false);

    // Registers a state and binds its handlers. False before initialisation or when the state is
    // registered already.
    template <typename E>
    bool CreateNewState(E newState) {
        static_assert(std::is_enum_v<E>, "states are enumeration values");
        return CreateNewState(StateKey(newState));
    }
    bool CreateNewState(const StateKey& newState);

    // Declares where sourceState may go; forceTransition lets it go to any registered state.
    bool AddTransitionsToState(const StateKey& sourceState, const std::vector<StateKey>& transitions,
                               bool forceTransition = false);
    bool IsLegalTransition(const StateKey& fromState, const StateKey& toState);
    bool ChangeCurrentState(const StateKey& newState, bool forceTransition = false);

    // The current state's name; empty before initialisation. During a change's exit and enter
    // handlers it is still the former state.
    StateKey CurrentState() const { return _currentState != nullptr ? _currentState->name : StateKey(); }
    // The guard every operation calls first; logs an error when the machine is not initialised.
    bool Initialized();

    // Route the engine's calls to the current state's handlers; nothing before initialisation.
    void Update() override { _onUpdate(); }
    void FixedUpdate() override { _onFixedUpdate(); }
    void LateUpdate() override { _onLateUpdate(); }

    void DoNothingUpdate() {}
    void DoNothingEnterExit(const StateKey& /*state*/) {}

protected:
    // Owners bind their handlers here; called once by InitializeFiniteStateMachine.
    virtual void DeclareStateHandlers(StateHandlers& /*handlers*/) {}

    // For registered owners: the declaration of the base's fields (it has none of its own).
    template <typename Self>
    static void Declare(engine::TypeBuilder<Self>& /*type*/) {}

private:
    void LogAlreadyInitialized() const;
    void BeginInitialization();
    void FinishInitialization(const StateKey& initialState, bool debug);
    const State* FindState(const StateKey& state) const;
    State* FindState(const StateKey& state);
    std::string OwnerName() const { return std::string(TypeName()); }

    std::map<StateKey, State> _states;
    State* _currentState = nullptr;
    bool _inTransition = false;
    bool _initialized = false;
    bool _debugMode = false;
    UpdateMethod _onUpdate;
    UpdateMethod _onFixedUpdate;
    UpdateMethod _onLateUpdate;
    StateHandlers _handlers;
};

template <auto Method>
FiniteStateMachine::StateHandlers& FiniteStateMachine::StateHandlers::Bind(std::string_view slotName) {
    using Traits = MethodTraits<decltype(Method)>;
    static_assert(std::is_base_of_v<FiniteStateMachine, typename Traits::Owner>,
                  "state handlers are member functions of the state machine's owner");
    if constexpr (Traits::TakesState) {
        using Argument = typename Traits::Argument;
        static_assert(std::is_enum_v<Argument> || std::is_same_v<Argument, StateKey>,
                      "enter and exit handlers take the state as the enumeration or as a StateKey");
        Store(slotName, nullptr, &CallWithState<Method>);
    } else {
        Store(slotName, &CallWithoutState<Method>, &CallIgnoringState<Method>);
    }
    return *this;
}

template <typename E>
void FiniteStateMachine::InitializeFiniteStateMachine(E initialState, bool debug) {
    static_assert(std::is_enum_v<E>, "states are enumeration values");
    static_assert(engine::detail::DeclaredEnum<E>,
                  "name the states with void DeclareEnum(engine::EnumBuilder<E>&) next to the enumeration");
    if (_initialized) {
        LogAlreadyInitialized();
        return;
    }
    BeginInitialization();
    engine::EnumInfo info;
    engine::EnumBuilder<E> builder(info);
    DeclareEnum(builder);
    std::stable_sort(info.values.begin(), info.values.end(),
                     [](const auto& a, const auto& b) { return a.second < b.second; });
    for (const auto& value : info.values) {
        _initialized = CreateNewState(StateKey(static_cast<E>(value.second)));
    }
    FinishInitialization(StateKey(initialState), debug);
}

} // namespace PlimsettGame::FiniteStateMachineSystem
