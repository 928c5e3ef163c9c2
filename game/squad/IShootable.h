#pragma once

namespace engine {
class Transform;
}

namespace Game::Scripts::Gorvane {

// Something a soldier's aiming trigger may aim at (collectibles).
class IShootable {
public:
    // Where a projectile aimed at it flies to.
    virtual engine::Transform* Transform() = 0;

protected:
    ~IShootable() = default;
};

} // namespace Game::Scripts::Gorvane
