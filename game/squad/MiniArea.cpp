#include "game/squad/MiniArea.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/squad/Soldier.h"

#include <algorithm>
#include <string>

namespace Game::Scripts::Gorvane {

void MiniArea::Declare(engine::TypeBuilder<MiniArea>& type) {
    type.Field("waitingPoints", &MiniArea::waitingPoints,
               [](const std::vector<engine::Ref<engine::Transform>>& points) {
                   return points.empty() ? std::string("needs at least one waiting point") : std::string();
               });
}

engine::Transform* MiniArea::GetWaitingPoint(Soldiers::Soldier& soldier) {
    // 1.
    const engine::Ref<Soldiers::Soldier> arriving(soldier);
    if (std::find(_soldiers.begin(), _soldiers.end(), arriving) != _soldiers.end()) {
        return nullptr;
    }
    if (waitingPoints.empty()) {
        // Nowhere to stand: the recruit keeps riding, as if the area were not here.
        engine::Log::Warning(TypeName(), "'" + GetGameObject().Name() + "' has no waiting points.");
        return nullptr;
    }
    // 2. and 3.
    _soldiers.push_back(arriving);
    engine::Transform* point = waitingPoints[static_cast<size_t>(_waitedSoliderCount)].Get();
    _waitedSoliderCount = std::clamp(_waitedSoliderCount + 1, 0, static_cast<int>(waitingPoints.size()) - 1);
    return point;
}

} // namespace Game::Scripts::Gorvane
