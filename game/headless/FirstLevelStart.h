#pragma once

#include <string>

namespace Game::Headless {

// Starts the content as a player does, from its splash scene, and steps frames until the splash
// has loaded the game scene and its first level is on the road. False if the game does not start
// or no level plays within maxFrames.
bool StartUntilFirstLevel(const std::string& contentDirectory, int maxFrames = 240);

} // namespace Game::Headless
