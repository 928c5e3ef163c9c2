#pragma once

#include <string>

namespace Game {

// Brings the game up on a content directory: registers every authored type, indexes the content
// and loads the first scene of the build's scene list ("BuildSettings"; "Game" without one). That
// is the splash, which loads all other content while it shows its progress; content with errors
// is refused there, with every error logged and the reason on the splash. A missing directory or
// a broken first scene is refused here (false). A scene named in `scene` (a showcase) starts at
// once instead, after all content is loaded and checked; broken content then starts nothing.
bool StartGame(const std::string& contentDirectory, const std::string& scene = {});

// Every type authored data may name: the engine modules', the framework's and the game's.
void RegisterAllTypes();

} // namespace Game
