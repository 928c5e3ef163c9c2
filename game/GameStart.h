#pragma once

#include <string>

namespace Game {

// Brings the game up on a content directory: registers every authored type, indexes and loads
// all content, and loads the scene `scene` ("Game" unless a showcase is asked for). Broken
// content is refused as a whole: every error is logged at once and nothing starts (false).
bool StartGame(const std::string& contentDirectory, const std::string& scene = "Game");

// Every type authored data may name: the engine modules', the framework's and the game's.
void RegisterAllTypes();

} // namespace Game
