#pragma once

#include "engine/data/ResponseList.h"

namespace PlimsettGame::EventBroadcastSystem::ResponseEvents {

// Authored callbacks taking the raised int value (or a constant, or nothing).
class IntResponseEvent : public engine::ResponseList<int> {};

} // namespace PlimsettGame::EventBroadcastSystem::ResponseEvents
