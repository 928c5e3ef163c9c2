/*
 * Gives Bob's states fixed integer values and registers each one under its own text; a new state
 * needs both an enumerator and a Value call here.
 */
#pragma once

#include "engine/data/TypeBuilder.h"

namespace PlimsettGame::FiniteStateMachineSystem::Example {

enum class BobStates { Start = 0, Walk = 1, Run = 2, Attack = 3, Die = 4, Pause = 5 };

inline void DeclareEnum(engine::EnumBuilder<BobStates>& e) {
    e.Value("Start", BobStates::Start)
        .Value("Walk", BobStates::Walk)
        .Value("Run", BobStates::Run)
        .Value("Attack", BobStates::Attack)
        .Value("Die", BobStates::Die)
        .Value("Pause", BobStates::Pause);
}

} // namespace PlimsettGame::FiniteStateMachineSystem::Example
