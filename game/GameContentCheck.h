#pragma once

#include "engine/data/ContentError.h"

#include <vector>

namespace engine {
class ResourceStore;
}

namespace Game {

// What the game needs of its content beyond each file being well-formed: the settings assets it
// reads by name, a level catalogue with levels in it, and the scene it starts in. Content that
// loads cleanly but lacks one of these cannot be played.
class GameContentCheck {
public:
    // Adds an error for each missing piece to `errors`; the content's assets must be loaded.
    static void Check(engine::ResourceStore& store, std::vector<engine::ContentError>& errors);

    static constexpr const char* GameSceneName = "Game";
};

} // namespace Game
