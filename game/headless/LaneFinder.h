#pragma once

#include "engine/core/Vector3.h"
#include "game/headless/BranchLookup.h"

#include <vector>

namespace engine {
class Spline;
class Transform;
} // namespace engine

namespace Game::Scripts::LevelManagement {
class Level;
}
namespace Game::Scripts::Gorvane {
class Enemy;
}
namespace Game::Scripts::Gorvane::Collectibles {
class Collectible;
}
namespace Game::Scripts::Gorvane::LevelEndControllers {
class BlockController;
}
namespace Game::Scripts::Gorvane::Gates {
class GateObstacle;
class RatioGate;
class SoldierGate;
} // namespace Game::Scripts::Gorvane::Gates

namespace Game::Headless {

// Reads the level ahead of the squad as a player reads the screen and picks the sideways offset
// worth steering to: the better half of the next soldier gate (the one whose obstacle breaks
// first), a ratio gate's side, collectibles, enemies to shoot down, and at the level end the
// wall's weakest column.
class LaneFinder {
public:
    LaneFinder();

    // The wanted sideways offset on the track (0 is its middle); keeps the last choice when nothing
    // worth taking lies ahead.
    float Choose(const Scripts::LevelManagement::Level& level);

private:
    struct Candidate {
        float offset = 0.0f;   // sideways on the track, right is positive
        float distance = 0.0f; // ahead of the squad
        float score = 0.0f;    // higher is better
    };

    // The track's sideways offset of a world point, measured at its own place along the track.
    float OffsetOf(const engine::Vector3& point) const;
    void AddAhead(const engine::Vector3& at, float score);
    void AddWallColumns(const Scripts::LevelManagement::Level& level);
    void AddSoldierGates(const Scripts::LevelManagement::Level& level);
    void AddRatioGates(const Scripts::LevelManagement::Level& level);
    void AddCollectibles(const Scripts::LevelManagement::Level& level);
    void AddEnemies(const Scripts::LevelManagement::Level& level);
    void AddHalf(const engine::Transform* pivot, const Scripts::Gorvane::Gates::GateObstacle* obstacle,
                 float bonus);

    std::vector<Candidate> _candidates;
    // The level's pieces, searched again only when the level's branch changes.
    BranchLookup<Scripts::Gorvane::Gates::SoldierGate> _gates;
    BranchLookup<Scripts::Gorvane::Gates::RatioGate> _ratioGates;
    BranchLookup<Scripts::Gorvane::Collectibles::Collectible> _collectibles;
    BranchLookup<Scripts::Gorvane::Enemy> _enemies;
    BranchLookup<Scripts::Gorvane::LevelEndControllers::BlockController> _wall{1};
    const engine::Spline* _track = nullptr;
    float _squadDistance = 0.0f; // the follower's position along the track
    engine::Vector3 _squad;
    float _lane = 0.0f;
};

} // namespace Game::Headless
