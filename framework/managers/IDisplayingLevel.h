#pragma once

namespace PlimsettGame::Managers {

// The level number shown to the player, as the game's level manager knows it. The framework's
// managers that report it (analytics) find the scene's one through this.
class IDisplayingLevel {
public:
    virtual int DisplayingLevelIdx() const = 0;

protected:
    ~IDisplayingLevel() = default;
};

} // namespace PlimsettGame::Managers
