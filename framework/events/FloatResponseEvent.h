#pragma once

#include "engine/data/ResponseList.h"

namespace PlimsettGame::EventBroadcastSystem::ResponseEvents {

// Authored callbacks taking the raised float value (or a constant, or nothing).
class FloatResponseEvent : public engine::ResponseList<float> {};

} // namespace PlimsettGame::EventBroadcastSystem::ResponseEvents
