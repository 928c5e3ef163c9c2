#include "game/squad/MiniArea.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "framework/utilities/VectorExtensions.h"
#include "game/levels/Level.h"
#include "game/levels/LevelManager.h"
#include "game/squad/Soldier.h"
#include "game/squad/TeamManagement.h"

#include <algorithm>
#include <string>

namespace Game::Scripts::Gorvane {

namespace {
TeamManagement* CurrentSquad() {
    const LevelManagement::LevelManager* manager = LevelManagement::LevelManager::Instance();
    const LevelManagement::Level* level = manager != nullptr ? manager->CurrentLevel() : nullptr;
    return level != nullptr ? level->TeamManagement() : nullptr;
}
} // namespace

void MiniArea::Declare(engine::TypeBuilder<MiniArea>& type) {
    type.Field("waitingPoints", &MiniArea::waitingPoints,
               [](const std::vector<engine::Ref<engine::Transform>>& points) {
                   return points.empty() ? std::string("needs at least one waiting point") : std::string();
               });
}

void MiniArea::Awake() {
    // A recruit per point, and as many again sharing the last one, before the list grows mid-run.
    _soldiers.reserve(std::max<size_t>(waitingPoints.size(), 1) * 2);
}

engine::Transform* MiniArea::GetWaitingPoint(Soldiers::Soldier& soldier) {
    // 1.
    const engine::Ref<Soldiers::Soldier> arriving(soldier);
    if (std::find(_soldiers.begin(), _soldiers.end(), arriving) != _soldiers.end()) {
        return nullptr;
    }
    if (waitingPoints.empty()) {
        // Nowhere to stand: rather than lose the recruit, it joins the squad at once.
        engine::Log::Warning(TypeName(), "'" + GetGameObject().Name() +
                                             "' has no waiting points: the recruit joins the squad at once.");
        if (TeamManagement* squad = CurrentSquad()) {
            squad->AddSoldier(soldier);
        }
        return nullptr;
    }
    // 2. and 3.
    _soldiers.push_back(arriving);
    engine::Transform* point = waitingPoints[static_cast<size_t>(_waitedSoliderCount)].Get();
    _waitedSoliderCount = std::clamp(_waitedSoliderCount + 1, 0, static_cast<int>(waitingPoints.size()) - 1);
    return point;
}

void MiniArea::OnTriggerExit(engine::Collider& other) {
    // Only a running squad member counts: waiting recruits are idle.
    const Soldiers::Soldier* passing = other.GetGameObject().GetComponent<Soldiers::Soldier>();
    if (passing == nullptr || passing->GetSoldierState() != Soldiers::SoldierState::Shoot ||
        _detectedSoldier) {
        return;
    }
    // 1.
    _detectedSoldier = true;
    // 2. In arrival order; recruits beyond the free slots are destroyed by the squad.
    if (TeamManagement* squad = CurrentSquad()) {
        for (const engine::Ref<Soldiers::Soldier>& waiting : _soldiers) {
            if (Soldiers::Soldier* recruit = waiting.Get()) {
                squad->AddSoldier(*recruit);
            }
        }
    }
    // 3.
    _soldiers.clear();
    // 4. Out of the way, so no later recruit enters it.
    engine::Transform& transform = GetTransform();
    transform.SetPosition(
        PlimsettGame::Utilities::Extensions::VectorExtensions::WithY(transform.Position(), -5.0f));
}

} // namespace Game::Scripts::Gorvane
