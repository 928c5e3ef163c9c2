#pragma once

#include "engine/data/ResponseList.h"
#include "framework/events/Void.h"

namespace PlimsettGame::EventBroadcastSystem::ResponseEvents {

// Authored callbacks taking no value; entries pass a constant or nothing.
class VoidResponseEvent : public engine::ResponseList<Types::Void> {};

} // namespace PlimsettGame::EventBroadcastSystem::ResponseEvents
