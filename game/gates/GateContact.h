#pragma once

namespace engine {
class Collider;
class Transform;
} // namespace engine

namespace Game::Scripts::Gorvane {
class Treadmill;
}
namespace Game::Scripts::Gorvane::Soldiers {
class Soldier;
class ThrowObject;
} // namespace Game::Scripts::Gorvane::Soldiers

namespace Game::Scripts::Gorvane::Gates {

// What soldier gates and ratio gates share around a contact: who entered, the hit effect and
// sound, handing a projectile back, the feel of a collected or stunning gate, and leaving play.
class GateContact {
public:
    // The projectile or squad member on the collider's own object; null otherwise.
    static Soldiers::ThrowObject* Projectile(const engine::Collider& other);
    static Soldiers::Soldier* Soldier(const engine::Collider& other);

    // A pooled hit effect (slot 0) under the gate where the projectile is, half a unit in front
    // of the gate, and the hit sound.
    static void HitFeedback(engine::Transform& gate, const Soldiers::ThrowObject& projectile);
    // Stops the projectile's flight and returns it to its pool.
    static void ReturnProjectile(Soldiers::ThrowObject& projectile);
    // The treadmill stays on the track when its gate drops away.
    static void KeepOnTrack(Treadmill* treadmill);
    // Moves the gate to y = -10, keeping x and z.
    static void DropOutOfTheWay(engine::Transform& gate);
    static void CollectedFeel();
    // Pushes the squad back along the track with a shake and a failure pulse.
    static void Stun();
};

} // namespace Game::Scripts::Gorvane::Gates
