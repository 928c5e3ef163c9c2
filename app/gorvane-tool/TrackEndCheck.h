#pragma once

#include "engine/data/ContentError.h"

#include <vector>

namespace engine {
class ResourceStore;
}

namespace gorvane::tool {

// How far before the level end's line a level's track must already run straight: the squad
// lines up for the wall there, and a bend makes it reach the wall at an angle.
inline constexpr float StraightApproach = 28.0f;

// Warns for every level template (folders Levels and SpecialLevels) whose track still bends
// between StraightApproach units before its LevelEnd and the track's end. Levels without a Track
// spline or a LevelEnd are left to the game's own checks.
void CheckTrackEnds(engine::ResourceStore& store, std::vector<engine::ContentError>& warnings);

} // namespace gorvane::tool
