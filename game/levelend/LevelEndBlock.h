#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "engine/data/TypeBuilder.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/TextMesh.h"
#include "framework/managers/HapticType.h"

namespace Game::Scripts::Gorvane::Soldiers {
class Soldier;
class ThrowObject;
} // namespace Game::Scripts::Gorvane::Soldiers

namespace Game::Scripts::Play {
class Money;
}

namespace Game::Scripts::Gorvane::LevelEndControllers {

// One value block of the level-end wall: shots lower its printed value until it breaks and pays
// its money; a soldier that runs into it while it stands dies.
class LevelEndBlock final : public engine::Component {
public:
    int value = 0;
    // Paid once, when the block breaks.
    engine::Ref<Play::Money> money;
    engine::Ref<engine::TextMesh> valueTextMesh;
    engine::Ref<engine::GameObject> blockModel;
    engine::Ref<engine::GameObject> moneyObject;
    engine::Ref<engine::Transform> particlePoint;
    engine::Ref<engine::BoxCollider> boxCollider;
    // Heard and felt when the block breaks: a sound of the sound manager and a haptic pulse.
    int breakSound = 1;
    PlimsettGame::Managers::HapticType breakHaptic = PlimsettGame::Managers::HapticType::LightImpact;

    void Start() override;

    // Stands the block up again with a new value.
    void SetValue(int newValue);
    void Shot(float damageValue);
    void TakeDamage(float damage);
    void ScaleFeedback();
    void SetIgnoreShooting(bool agr);
    // Projectile hits and soldier contact.
    void OnTriggerEnter(engine::Collider& other) override;

    bool IgnoreShooting() const { return _ignoreShooting; }
    // Broken since its last SetValue: it pays no more and kills no one.
    bool IsBroken() const { return _broken; }

    static void Declare(engine::TypeBuilder<LevelEndBlock>& type);

private:
    void ShowValue();
    void Break();
    void Hit(Soldiers::ThrowObject& projectile);
    void RunInto(Soldiers::Soldier& soldier);

    bool _ignoreShooting = false;
    bool _broken = false;
    engine::Vector3 _initialScale = engine::Vector3::One();
};

} // namespace Game::Scripts::Gorvane::LevelEndControllers
