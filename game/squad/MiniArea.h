#pragma once

#include "engine/core/Component.h"
#include "engine/data/TypeBuilder.h"

#include <vector>

namespace engine {
class Collider;
}

namespace Game::Scripts::Gorvane {

namespace Soldiers {
class Soldier;
}

// The waiting area: recruits riding the conveyor stop at its waiting points in turn; when a
// running squad member leaves its trigger, all of them join the squad and the area sinks out of
// the way.
class MiniArea final : public engine::Component {
public:
    std::vector<engine::Ref<engine::Transform>> waitingPoints;

    // The point where a recruit arriving now waits; null for a recruit already waiting here (it
    // keeps riding). Every recruit after the last point shares the last point. An area without
    // points sends the recruit straight on to the squad instead.
    engine::Transform* GetWaitingPoint(Soldiers::Soldier& soldier);
    // The squad passes when a running squad member leaves the area.
    void OnTriggerExit(engine::Collider& other) override;
    void Awake() override;

    int WaitingCount() const { return static_cast<int>(_soldiers.size()); }
    bool HasDetectedSquad() const { return _detectedSoldier; }

    static void Declare(engine::TypeBuilder<MiniArea>& type);

private:
    std::vector<engine::Ref<Soldiers::Soldier>> _soldiers;
    int _waitedSoliderCount = 0;
    bool _detectedSoldier = false;
};

} // namespace Game::Scripts::Gorvane
