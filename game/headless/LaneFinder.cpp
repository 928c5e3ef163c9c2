#include "game/headless/LaneFinder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/path/Spline.h"
#include "engine/path/SplineFollower.h"
#include "game/gates/Collectible.h"
#include "game/gates/CollectibleLayer.h"
#include "game/gates/GateObstacle.h"
#include "game/gates/RatioGate.h"
#include "game/gates/SoldierGate.h"
#include "game/levelend/BlockController.h"
#include "game/levelend/LevelEndBlock.h"
#include "game/levels/Level.h"
#include "game/play/MoveParent.h"
#include "game/play/RelativeFollower.h"
#include "game/squad/Enemy.h"
#include "game/squad/Soldier.h"
#include "game/squad/TeamManagement.h"

#include <cmath>

namespace Game::Headless {

namespace {
using Scripts::Gorvane::Gates::GateObstacle;
using Scripts::Gorvane::Gates::RatioGate;
using Scripts::Gorvane::Gates::SoldierGate;
using Scripts::Gorvane::LevelEndControllers::BlockController;
using Scripts::Gorvane::LevelEndControllers::LevelEndBlock;

// How far ahead the squad looks, in track units (about four seconds at the normal speed).
constexpr float LookAhead = 40.0f;
constexpr size_t MaxCandidates = 64;
// An open half beats any guarded one; among guarded halves the one nearest to breaking wins.
constexpr float OpenHalfScore = 1000.0f;
// A collectible is worth lining up for: its blocks fill the bar only when shot.
constexpr float CollectibleScore = 500.0f;
// An enemy in front pays when shot down and stops shooting at the recruits.
constexpr float EnemyScore = 300.0f;
} // namespace

LaneFinder::LaneFinder() {
    _candidates.reserve(MaxCandidates);
}

void LaneFinder::AddHalf(const engine::Transform* pivot, const GateObstacle* obstacle, float bonus) {
    if (pivot == nullptr || _candidates.size() >= MaxCandidates) {
        return;
    }
    const engine::Vector3 at = pivot->Position();
    Candidate candidate;
    candidate.offset = OffsetOf(at);
    candidate.distance = at.z - _squad.z;
    if (candidate.distance <= 0.0f || candidate.distance > LookAhead) {
        return;
    }
    const bool open = obstacle == nullptr || obstacle->completed || !obstacle->obstacleActivate;
    // The counter shows the hits still needed as a negative number.
    candidate.score = open ? OpenHalfScore + bonus : static_cast<float>(obstacle->ObstacleHit());
    _candidates.push_back(candidate);
}

void LaneFinder::AddSoldierGates(const Scripts::LevelManagement::Level& level) {
    for (const SoldierGate* gate : _gates.All(level.GetGameObject())) {
        if (gate->IsCollected()) {
            continue;
        }
        AddHalf(gate->ratePivot.Get(), gate->rateGateObstacle.Get(), gate->CurrentFireRate());
        AddHalf(gate->rangePivot.Get(), gate->rangeGateObstacle.Get(), gate->CurrentRange());
    }
}

float LaneFinder::OffsetOf(const engine::Vector3& point) const {
    // Tracks run along +z with gentle bends: the distance along the track is close to the z gap,
    // and one correction step makes it closer still.
    float distance = _squadDistance + (point.z - _squad.z);
    engine::Vector3 centre = _track->Evaluate(distance).position;
    distance += point.z - centre.z;
    const engine::SplineSample sample = _track->Evaluate(distance);
    const engine::Vector3 right{sample.tangent.z, 0.0f, -sample.tangent.x};
    const float length = std::sqrt(right.x * right.x + right.z * right.z);
    if (length < 1e-4f) {
        return point.x - sample.position.x;
    }
    return ((point.x - sample.position.x) * right.x + (point.z - sample.position.z) * right.z) / length;
}

void LaneFinder::AddRatioGates(const Scripts::LevelManagement::Level& level) {
    // Shots on a side move the split toward it: the side of the larger group is worth shooting,
    // Personal for the squad's own (main) soldiers, Team for the recruits.
    const Scripts::Gorvane::TeamManagement* squad = level.TeamManagement();
    int main = 0;
    int joined = 0;
    for (int i = 0; squad != nullptr && i < squad->SoldierCount(); ++i) {
        const Scripts::Gorvane::Soldiers::Soldier* soldier = squad->SoldierAt(i);
        if (soldier != nullptr) {
            (soldier->IsItMainSoldier() ? main : joined) += 1;
        }
    }
    for (const RatioGate* gate : _ratioGates.All(level.GetGameObject())) {
        if (gate->IsCollected()) {
            continue;
        }
        const engine::Transform* sides[2] = {gate->personalPivot.Get(), gate->teamPivot.Get()};
        for (int side = 0; side < 2 && _candidates.size() < MaxCandidates; ++side) {
            if (sides[side] == nullptr) {
                continue;
            }
            const engine::Vector3 at = sides[side]->Position();
            AddAhead(at, (side == 0) == (main >= joined) ? 1.0f : 0.0f);
        }
    }
}

// A target the squad can still reach: ahead of it and within sight.
void LaneFinder::AddAhead(const engine::Vector3& at, float score) {
    Candidate candidate;
    candidate.offset = OffsetOf(at);
    candidate.distance = at.z - _squad.z;
    candidate.score = score;
    if (candidate.distance > 0.0f && candidate.distance < LookAhead) {
        _candidates.push_back(candidate);
    }
}

void LaneFinder::AddCollectibles(const Scripts::LevelManagement::Level& level) {
    for (const auto* collectible : _collectibles.All(level.GetGameObject())) {
        const engine::Vector3 at = collectible->GetTransform().Position();
        // Paid out, or pushed below the track by a soldier: nothing left to shoot.
        if (collectible->IsPaid() || at.y < -1.0f || _candidates.size() >= MaxCandidates) {
            continue;
        }
        AddAhead(at, CollectibleScore);
    }
}

void LaneFinder::AddEnemies(const Scripts::LevelManagement::Level& level) {
    for (const auto* enemy : _enemies.All(level.GetGameObject())) {
        if (enemy->DidDead() || _candidates.size() >= MaxCandidates) {
            continue;
        }
        const engine::Vector3 at = enemy->GetTransform().Position();
        AddAhead(at, EnemyScore);
    }
}

void LaneFinder::AddWallColumns(const Scripts::LevelManagement::Level& level) {
    const BlockController* wall = _wall.First(level.GetGameObject());
    if (wall == nullptr || wall->columnCount <= 0) {
        return;
    }
    const int columns = wall->columnCount;
    for (int column = 0; column < columns && _candidates.size() < MaxCandidates; ++column) {
        Candidate candidate;
        float standing = 0.0f;
        bool seen = false;
        for (size_t i = static_cast<size_t>(column); i < wall->blocks.size();
             i += static_cast<size_t>(columns)) {
            const LevelEndBlock* block = wall->blocks[i].Get();
            if (block == nullptr) {
                continue;
            }
            const engine::Vector3 at = block->GetTransform().Position();
            if (!seen) {
                candidate.offset = OffsetOf(at);
                candidate.distance = at.z - _squad.z;
                seen = true;
            }
            standing += block->IsBroken() ? 0.0f : static_cast<float>(std::max(block->value, 0));
        }
        if (seen && candidate.distance > -30.0f && candidate.distance < LookAhead) {
            // The weakest column is the way through; blocks behind the squad no longer matter.
            candidate.score = -standing;
            _candidates.push_back(candidate);
        }
    }
}

float LaneFinder::Choose(const Scripts::LevelManagement::Level& level) {
    const Scripts::Play::MoveParent* mover = level.MoveParent();
    _track = mover != nullptr ? mover->trackSpline.Get() : nullptr;
    const engine::SplineFollower* follower = mover != nullptr ? mover->followingController.Get() : nullptr;
    const Scripts::Play::RelativeFollower* steering =
        mover != nullptr ? mover->relativeFollower.Get() : nullptr;
    if (_track == nullptr || follower == nullptr || steering == nullptr) {
        return _lane;
    }
    _squadDistance = follower->Position();
    _squad = steering->GetTransform().Position();
    _candidates.clear();
    AddSoldierGates(level);
    AddRatioGates(level);
    AddCollectibles(level);
    AddEnemies(level);
    AddWallColumns(level);
    const Candidate* best = nullptr;
    for (const Candidate& candidate : _candidates) {
        // The nearest group of targets first (within a few units), then the best of them.
        if (best == nullptr || candidate.distance < best->distance - 6.0f ||
            (std::fabs(candidate.distance - best->distance) <= 6.0f && candidate.score > best->score)) {
            best = &candidate;
        }
    }
    if (best != nullptr) {
        _lane = best->offset;
    }
    return _lane;
}

} // namespace Game::Headless
