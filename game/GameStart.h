#pragma once

#include <string>

namespace Game {

// Brings the game up on a content directory: registers every authored type, indexes and loads
// all content, and loads the scene "Game". Broken content is refused as a whole: every error is
// logged at once and nothing starts (false).
bool StartGame(const std::string& contentDirectory);

// Every type authored data may name: the engine modules', the framework's and the game's.
void RegisterAllTypes();

} // namespace Game
