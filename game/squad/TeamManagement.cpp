/*
 * Keeps three views of the squad in step: the occupant of each slot, the joining-ordered list
 * _soldiers, and soldierPointInfos, the stored slots of the main soldiers. Start rebuilds the
 * squad from the stores, and purchases are the one later change written back. Recruits and evolved
 * soldiers enter the list without being stored, and RemoveSoldier takes a member out of both slot
 * and list. Gate effects, damage and level start work from the list, while evolution works from
 * the slots. The level is looked up anew at each use, so a missing one is tolerated by the joining
 * and treadmill code.
 */
#include "game/squad/TeamManagement.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/services/Services.h"
#include "engine/storage/SaveStore.h"
#include "engine/storage/SettingsStore.h"
#include "framework/core/DefaultKeys.h"
#include "game/levels/LevelManager.h"
#include "game/play/MoveParent.h"
#include "game/squad/ShootMechanism.h"
#include "game/squad/Soldier.h"
#include "game/squad/SoldierController.h"
#include "game/squad/SoldierDatabase.h"
#include "game/squad/SoldierSlot.h"
#include "game/squad/Treadmill.h"

#include <algorithm>
#include <string>

namespace Game::Scripts::Gorvane {

namespace {

using PlimsettGame::Utilities::DefaultKeys;

constexpr std::string_view Source = "Game.Scripts.Gorvane.TeamManagement";

LevelManagement::Level* CurrentLevel() {
    const auto* manager = LevelManagement::LevelManager::Instance();
    return manager != nullptr ? manager->CurrentLevel() : nullptr;
}

// Once the level is won or lost the squad stays as it is.
bool LevelIsOver() {
    // Without a level this answers false, so soldiers can still join when no level is loaded.
    const LevelManagement::Level* level = CurrentLevel();
    return level != nullptr && level->IsFinished();
}

Play::MoveParent* TrackMover() {
    LevelManagement::Level* level = CurrentLevel();
    return level != nullptr ? level->MoveParent() : nullptr;
}

} // namespace

// The list of soldiers and the detected treadmill are left out because they are run-time state.
// soldierPointInfos is declared, but Start replaces whatever value was authored.
void TeamManagement::Declare(engine::TypeBuilder<TeamManagement>& type) {
    type.Field("soldierController", &TeamManagement::soldierController)
        .Field("soldierDatabase", &TeamManagement::soldierDatabase)
        .Field("soldierPointInfos", &TeamManagement::soldierPointInfos)
        .Field("initialSoldierLevel", &TeamManagement::initialSoldierLevel)
        .Field("soldierPoints", &TeamManagement::soldierPoints)
        .Operation("OnLevelStart", &TeamManagement::OnLevelStart)
        .Operation("UpdateSoldierTemporarily", &TeamManagement::UpdateSoldierTemporarily);
}

int TeamManagement::StoredSoldierLevel() const {
    return engine::Services::Settings().GetInt(DefaultKeys::SoldierLevelKey, initialSoldierLevel);
}

// Builds one soldier of the given level and seats it at the slot's origin. The index is used
// unchecked, so callers must pass one within soldierPoints, as Start and AddSoldier do. Returns
// null, with slot and list untouched, when the slot or the soldier is missing.
TeamManagement::Soldier* TeamManagement::CreateInSlot(int level, int slotIndex, bool main) {
    SoldierSlot* slot = soldierPoints[static_cast<size_t>(slotIndex)].Get();
    const SoldierDatabase* database = soldierDatabase.Get();
    Soldier* soldier = database != nullptr ? database->GetSoldierInstance(level) : nullptr;
    if (slot == nullptr || soldier == nullptr) {
        // The instance is made before the slot is checked, so a soldier without a slot has to be
        // removed here or it would stay in the scene.
        if (soldier != nullptr) {
            engine::Object::DestroyImmediate(&soldier->GetGameObject());
        }
        return nullptr;
    }
    engine::Transform& transform = soldier->GetTransform();
    // Keeps the template's world rotation and scale; the place is the slot's.
    transform.SetParent(&slot->GetTransform(), true);
    slot->SetSoldier(soldier);
    _soldiers.emplace_back(soldier);
    // Comes after the parenting, since zero is meant relative to the slot; before it, the soldier
    // would go to the origin of whatever it hung under.
    transform.SetLocalPosition(engine::Vector3::Zero());
    soldier->JoinTheTeam();
    if (main) {
        soldier->YouAreaMainSoldier();
    }
    return soldier;
}

void TeamManagement::Start() {
    // Room for a full formation, so recruits joining mid-run never grow the list.
    _soldiers.reserve(soldierPoints.size());
    // 1. The level every main soldier has.
    const int level = StoredSoldierLevel();
    // 2. The slots they stand in.
    soldierPointInfos = engine::Services::Saves().GetIntList(DefaultKeys::SoldierCountKey, {0});
    // 3. One soldier per stored slot. A slot this formation lacks, or one listed twice, is
    // skipped and stays in the store for a level that has it.
    const int slotCount = static_cast<int>(soldierPoints.size());
    // With five filled slots and a stored list of 0, 2, 2, 9, soldiers appear in slots 0 and 2,
    // while the second 2 and the 9 are logged and skipped. The list itself is not trimmed, so the
    // skipped entries are written back with the next purchase.
    for (const int slot : soldierPointInfos) {
        if (slot < 0 || slot >= slotCount || !soldierPoints[static_cast<size_t>(slot)]) {
            engine::Log::Warning(Source, "Stored soldier slot " + std::to_string(slot) +
                                             " is not in the formation of " + GetGameObject().Name() +
                                             "; skipped");
            continue;
        }
        const SoldierSlot* point = soldierPoints[static_cast<size_t>(slot)].Get();
        if (point == nullptr || point->GetSoldier() != nullptr) {
            engine::Log::Warning(Source,
                                 "Stored soldier slot " + std::to_string(slot) + " is listed twice; skipped");
            continue;
        }
        CreateInSlot(level, slot, true);
    }
}

int TeamManagement::FreeSlotForPurchase(int wanted) const {
    const int count = static_cast<int>(soldierPoints.size());
    // A slot can be empty yet listed, for instance after its main soldier died in this level. It
    // is refused too, because storing it again would make a duplicate that Start skips.
    const auto usable = [this](int index) {
        const SoldierSlot* slot = soldierPoints[static_cast<size_t>(index)].Get();
        return slot != nullptr && slot->GetSoldier() == nullptr &&
               std::find(soldierPointInfos.begin(), soldierPointInfos.end(), index) ==
                   soldierPointInfos.end();
    };
    // The wanted slot, else the next free one after it (around the formation).
    const int start = wanted >= 0 && wanted < count ? wanted : 0;
    // With five slots, wanted 3, and slots 3 and 4 taken, the search tries 3, 4, then 0. An empty
    // formation never enters the loop, so the modulo cannot divide by zero.
    for (int step = 0; step < count; ++step) {
        const int index = (start + step) % count;
        if (usable(index)) {
            return index;
        }
    }
    return -1;
}

void TeamManagement::AddSoldier(int soldierSlotIndex) {
    if (LevelIsOver()) {
        return;
    }
    // A taken slot, or one the store already lists, would put two soldiers in one place.
    const int slot = FreeSlotForPurchase(soldierSlotIndex);
    if (slot < 0) {
        engine::Log::Warning(Source, "No free slot for a bought soldier (asked for slot " +
                                         std::to_string(soldierSlotIndex) + "); the purchase is refused");
        return;
    }
    // 1 and 2. A main soldier of the stored level.
    if (CreateInSlot(StoredSoldierLevel(), slot, true) == nullptr) {
        return;
    }
    // 3. Remembered for every later level.
    soldierPointInfos.push_back(slot);
    engine::Services::Saves().SetIntList(DefaultKeys::SoldierCountKey, soldierPointInfos);
}

// Takes charge of the recruit: one that cannot join is destroyed, so the caller must not count on
// it afterwards. A recruit is neither made a main soldier nor stored, so Start does not bring it
// back.
void TeamManagement::AddSoldier(Soldier& soldier) {
    // 1. A full squad (or a finished level) takes nobody.
    if (static_cast<int>(_soldiers.size()) >= static_cast<int>(soldierPoints.size()) || LevelIsOver()) {
        engine::Object::Destroy(&soldier.GetGameObject());
        return;
    }
    // 2. The first free slot.
    SoldierSlot* slot = GetAvailableSoldierSlot();
    if (slot == nullptr) {
        engine::Object::Destroy(&soldier.GetGameObject());
        return;
    }
    // Keeps the world position, and unlike CreateInSlot does not zero the local one, so the
    // recruit starts its run from where it stood.
    soldier.GetTransform().SetParent(&slot->GetTransform(), true);
    slot->SetSoldier(&soldier);
    _soldiers.emplace_back(&soldier);
    // 3. It runs to its place and shoots from there.
    soldier.GoToTeamPoint(true);
    soldier.JoinTheTeam();
}

// Fills no slot and checks no count, so the list may grow longer than the formation. Registering
// the returned soldier with a slot is left to the caller; until then SlotOf gives -1 for it.
TeamManagement::Soldier* TeamManagement::AddSoldier(int soldierIndex, engine::Transform& parent) {
    if (LevelIsOver()) {
        return nullptr;
    }
    const SoldierDatabase* database = soldierDatabase.Get();
    Soldier* soldier = database != nullptr ? database->GetSoldierInstance(soldierIndex) : nullptr;
    if (soldier == nullptr) {
        return nullptr;
    }
    engine::Transform& transform = soldier->GetTransform();
    transform.SetParent(&parent, true);
    _soldiers.emplace_back(soldier);
    transform.SetLocalPosition(engine::Vector3::Zero());
    soldier->JoinTheTeam();
    return soldier;
}

// The store is not touched, so a main soldier lost here is still listed and is rebuilt by a later
// Start.
void TeamManagement::RemoveSoldier(Soldier& soldier, float delayDead, bool inLevelEnd) {
    // 1. Only squad members.
    const auto found = std::find(_soldiers.begin(), _soldiers.end(), &soldier);
    if (found == _soldiers.end()) {
        return;
    }
    // 2. Out of its slot and the squad, to die where it stands.
    for (const engine::Ref<SoldierSlot>& slot : soldierPoints) {
        SoldierSlot* point = slot.Get();
        if (point != nullptr && point->GetSoldier() == &soldier) {
            point->SetSoldier(nullptr);
        }
    }
    _soldiers.erase(found);
    // Detached with its world placement kept, so it no longer follows its slot while delayDead
    // runs out.
    soldier.GetTransform().SetParent(nullptr, true);
    engine::Object::Destroy(&soldier.GetGameObject(), delayDead);
    // 3. The last soldier spent at the level end wins it.
    if (_soldiers.empty() && inLevelEnd) {
        LevelManagement::LevelManager::Instance()->SuccessCurrentLevel();
    }
}

// When every slot is taken the last one is returned, so null does not mean a full squad.
// AddSoldier therefore compares the counts before asking.
SoldierSlot* TeamManagement::GetAvailableSoldierSlot() const {
    for (const engine::Ref<SoldierSlot>& slot : soldierPoints) {
        SoldierSlot* point = slot.Get();
        if (point != nullptr && point->GetSoldier() == nullptr) {
            return point;
        }
    }
    return soldierPoints.empty() ? nullptr : soldierPoints.back().Get();
}

// Multiplies the first soldier's damage by the head count without reading the others: 2.5 with
// four members gives 10. An empty squad gives 0.
float TeamManagement::GetTotalDamage() const {
    const Soldier* first = _soldiers.empty() ? nullptr : _soldiers.front().Get();
    return first != nullptr ? first->GetDamage() * static_cast<float>(_soldiers.size()) : 0.0f;
}

// Main soldiers take personalValue and the rest teamValue. Gate types other than FireRate and
// Range change nothing, and members without a gun are passed over.
void TeamManagement::EffectedSoldiers(Gates::GateType gateType, float teamValue, float personalValue) {
    for (const engine::Ref<Soldier>& member : _soldiers) {
        Soldier* soldier = member.Get();
        Shooting::ShootMechanism* gun = soldier != nullptr ? soldier->shootMechanism.Get() : nullptr;
        if (gun == nullptr) {
            continue;
        }
        const float value = soldier->IsItMainSoldier() ? personalValue : teamValue;
        if (gateType == Gates::GateType::FireRate) {
            gun->UpdateRate(value);
        } else if (gateType == Gates::GateType::Range) {
            gun->UpdateRange(value);
        }
    }
}

// The newest strip wins. Entering A, then B, then leaving A keeps B's speed, and only leaving B
// restores the normal one.
void TeamManagement::EntryTreadmill(Treadmill& treadmill) {
    _detectedTreadmill = &treadmill;
    Play::MoveParent* mover = TrackMover();
    if (mover == nullptr) {
        return;
    }
    if (treadmill.direction == Treadmill::Direction::Backward) {
        mover->SlowlySpeed();
    } else if (treadmill.direction == Treadmill::Direction::Forward) {
        mover->FiverSpeed();
    }
}

void TeamManagement::ExitTreadmill(Treadmill& treadmill) {
    if (_detectedTreadmill != &treadmill) {
        return; // the squad is still on the one it entered last
    }
    if (Play::MoveParent* mover = TrackMover()) {
        mover->TurnTheNormalSpeed();
    }
    _detectedTreadmill.Reset();
}

// Goes through the slots rather than _soldiers, because an evolution's new soldier is appended to
// that list, which could invalidate a loop running over it.
void TeamManagement::UpdateSoldierTemporarily() {
    for (const engine::Ref<SoldierSlot>& slot : soldierPoints) {
        SoldierSlot* point = slot.Get();
        if (point != nullptr && point->GetSoldier() != nullptr) {
            point->EvolveSoldier();
        }
    }
}

// Reaches only those in the squad at the moment of the call; later joiners are not covered.
void TeamManagement::OnLevelStart() {
    for (const engine::Ref<Soldier>& member : _soldiers) {
        if (Soldier* soldier = member.Get()) {
            soldier->EnableIndicator();
            soldier->Initialize();
        }
    }
}

int TeamManagement::SoldierCount() const {
    return static_cast<int>(_soldiers.size());
}

// Null stands for an index out of range as well as for a member whose object is gone.
TeamManagement::Soldier* TeamManagement::SoldierAt(int index) const {
    return index >= 0 && index < SoldierCount() ? _soldiers[static_cast<size_t>(index)].Get() : nullptr;
}

bool TeamManagement::Contains(const Soldier& soldier) const {
    return std::find(_soldiers.begin(), _soldiers.end(), &soldier) != _soldiers.end();
}

int TeamManagement::SlotOf(const Soldier& soldier) const {
    for (size_t i = 0; i < soldierPoints.size(); ++i) {
        const SoldierSlot* point = soldierPoints[i].Get();
        if (point != nullptr && point->GetSoldier() == &soldier) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

} // namespace Game::Scripts::Gorvane
