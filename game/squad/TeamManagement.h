#pragma once

#include "engine/core/Component.h"
#include "engine/data/TypeBuilder.h"
#include "game/gates/GateType.h"

#include <vector>

namespace engine {
class Transform;
}

namespace Game::Scripts::Gorvane {

class SoldierController;
class SoldierDatabase;
class SoldierSlot;
class Treadmill;

namespace Soldiers {
class Soldier;
}

// The squad: a fixed formation of slots and the soldiers in it. It rebuilds the persistent squad
// from the stores, takes bought, recruited and evolved soldiers, removes the killed and the
// spent, passes gate effects and treadmill speeds on, and wins the level when the last soldier is
// spent at the level end.
class TeamManagement final : public engine::Component {
public:
    using Soldier = Soldiers::Soldier;

    engine::Ref<SoldierController> soldierController;
    engine::Ref<SoldierDatabase> soldierDatabase;
    std::vector<int> soldierPointInfos; // slots of the main soldiers, in the order they came
    int initialSoldierLevel = 0;
    std::vector<engine::Ref<SoldierSlot>> soldierPoints;

    // A bought main soldier into that slot, stored at once.
    void AddSoldier(int soldierSlotIndex);
    // A recruit into the first free slot: it runs there and starts shooting.
    void AddSoldier(Soldier& soldier);
    // A joined soldier of that level under `parent` (an evolution's new soldier).
    Soldier* AddSoldier(int soldierIndex, engine::Transform& parent);
    void RemoveSoldier(Soldier& soldier, float delayDead, bool inLevelEnd);
    SoldierSlot* GetAvailableSoldierSlot() const;
    float GetTotalDamage() const;
    void EffectedSoldiers(Gates::GateType gateType, float teamValue, float personalValue);
    void EntryTreadmill(Treadmill& treadmill);
    void ExitTreadmill(Treadmill& treadmill);
    void UpdateSoldierTemporarily();
    void OnLevelStart();

    // The squad in order of joining (readers for the HUD, tests and state dumps).
    int SoldierCount() const;
    Soldier* SoldierAt(int index) const;
    bool Contains(const Soldier& soldier) const;
    // The slot index holding the soldier, -1 for none.
    int SlotOf(const Soldier& soldier) const;
    // The level the main soldiers are built at: the stored one, else initialSoldierLevel.
    int StoredSoldierLevel() const;

    void Start() override;

    static void Declare(engine::TypeBuilder<TeamManagement>& type);

private:
    Soldier* CreateInSlot(int level, int slotIndex, bool main);
    int FreeSlotForPurchase(int wanted) const;

    std::vector<engine::Ref<Soldier>> _soldiers;
    engine::Ref<Treadmill> _detectedTreadmill;
};

} // namespace Game::Scripts::Gorvane
