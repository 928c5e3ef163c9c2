#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector2.h"
#include "engine/data/TypeBuilder.h"
#include "engine/tween/Tween.h"

namespace engine {
class ParticleBurst;
}

namespace Game::Scripts::Gorvane {

namespace Soldiers {
class Soldier;
}

// One place of the squad's formation. It squeezes toward the centre line near the track's
// edges, evolves its soldier to the next level with a spin, and slides into the narrow level-end
// column.
class SoldierSlot final : public engine::Component {
public:
    engine::Ref<engine::ParticleBurst> evolveParticle;
    float evolveDuration = 0.6f; // seconds, the whole spin
    // x: the local x at the edge threshold; y: the local x at the far edge and at the level end.
    engine::Vector2 movementRange;

    Soldiers::Soldier* GetSoldier() const { return _soldier.Get(); }
    void SetSoldier(Soldiers::Soldier* soldier) { _soldier = soldier; }
    void EvolveSoldier();
    void OnLevelEndStart();

    bool IsEvolving() const { return _spin.IsActive(); }
    bool InLevelEnd() const { return _inLevelEnd; }

    void Update() override;

    static void Declare(engine::TypeBuilder<SoldierSlot>& type);

private:
    void SwapSoldier(Soldiers::Soldier* old, int level, float extraRate, float extraRange, bool main);
    void FinishSpin(Soldiers::Soldier* made, float extraRate, float extraRange, bool main);

    engine::Ref<Soldiers::Soldier> _soldier;
    bool _inLevelEnd = false;
    engine::Tween _spin;
    engine::Tween _slide;
};

} // namespace Game::Scripts::Gorvane
