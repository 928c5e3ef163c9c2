#pragma once

#include "engine/core/Object.h"
#include "engine/data/ResponseList.h"
#include "engine/physics/Collider.h"

namespace PlimsettGame::Utilities {

// Authored callbacks taking a collider. Entries that pass the raised value call an operation
// taking engine::Ref<engine::Collider>; the reference reads as absent once the collider is gone.
class ColliderResponseEvent : public engine::ResponseList<engine::Ref<engine::Collider>> {};

} // namespace PlimsettGame::Utilities
