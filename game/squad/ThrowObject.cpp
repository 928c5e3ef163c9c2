#include "game/squad/ThrowObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Trail.h"
#include "engine/tween/Tweens.h"
#include "framework/managers/PoolManager.h"
#include "game/squad/ItemPoolManager.h"
#include "game/squad/TravelTime.h"

namespace Game::Scripts::Gorvane::Soldiers {

namespace {

constexpr int LandingEffectSlot = 4;

// An authored curve, or a straight line when the template left it empty (an empty curve would
// hold the projectile at its start).
engine::Tween Eased(const engine::Tween& tween, const engine::AnimationCurve& curve) {
    return curve.Empty() ? tween.SetEase(engine::Ease::Linear) : tween.SetEase(curve);
}

} // namespace

void ThrowObject::Declare(engine::TypeBuilder<ThrowObject>& type) {
    type.Field("type", &ThrowObject::type)
        .Field("xCurve", &ThrowObject::xCurve)
        .Field("yCurve", &ThrowObject::yCurve)
        .Field("zCurve", &ThrowObject::zCurve)
        .Field("throwSpeed", &ThrowObject::throwSpeed, SpeedRule)
        .Field("linearMovement", &ThrowObject::linearMovement)
        .Field("targetHeight", &ThrowObject::targetHeight)
        .Field("realModel", &ThrowObject::realModel);
}

void ThrowObject::Initialize(float range, float damage, engine::Transform* targetPoint) {
    // 1. The shot's damage; a flight still running is replaced, not finished.
    _damage = damage;
    _shootingSequence.Kill(false);
    engine::Transform& transform = GetTransform();
    // 2. The end height.
    const engine::Vector3 start = transform.Position();
    const float height = linearMovement ? start.y : targetHeight;
    if (targetPoint == nullptr) {
        // 3. Straight ahead along the track for the range.
        _lodged = false;
        GlobalShooting({start.x, height, start.z + range});
        return;
    }
    // 4. Onto the target, riding along with it.
    transform.SetParent(targetPoint, true);
    _lodged = true;
    LocalShooting({0.0f, height, 0.0f});
}

void ThrowObject::GlobalShooting(const engine::Vector3& targetPoint) {
    Fly(targetPoint, false);
}

void ThrowObject::LocalShooting(const engine::Vector3& targetPoint) {
    Fly(targetPoint, true);
}

void ThrowObject::Fly(const engine::Vector3& end, bool local) {
    engine::Transform& transform = GetTransform();
    const engine::Vector3 start = local ? transform.LocalPosition() : transform.Position();
    // 1. Straight-line distance over the flight speed.
    const float duration = TravelTime((end - start).Magnitude(), throwSpeed);
    // 2. One tween per axis, all from time 0, each with its own ease.
    engine::Sequence flight = engine::Tweens::CreateSequence();
    if (local) {
        flight.Insert(0.0f, Eased(engine::Tweens::LocalMoveX(transform, end.x, duration), xCurve))
            .Insert(0.0f, Eased(engine::Tweens::LocalMoveY(transform, end.y, duration), yCurve))
            .Insert(0.0f, Eased(engine::Tweens::LocalMoveZ(transform, end.z, duration), zCurve));
    } else {
        flight.Insert(0.0f, Eased(engine::Tweens::MoveX(transform, end.x, duration), xCurve))
            .Insert(0.0f, Eased(engine::Tweens::MoveY(transform, end.y, duration), yCurve))
            .Insert(0.0f, Eased(engine::Tweens::MoveZ(transform, end.z, duration), zCurve));
    }
    // 3. Then it lands.
    flight.SetTarget(*this).OnComplete([this, local] { Land(local); });
    _shootingSequence = flight;
}

void ThrowObject::Land(bool local) {
    if (!local && !linearMovement) {
        if (engine::GameObject* impact =
                PlimsettGame::Managers::PoolManager::Instance()->Pop(LandingEffectSlot)) {
            impact->GetTransform().SetPosition(GetTransform().Position());
        }
    }
    _lodged = false;
    if (PlimsettGame::Managers::ItemPoolManager* pools =
            PlimsettGame::Managers::ItemPoolManager::Instance()) {
        pools->Push(type, *this);
    }
}

void ThrowObject::KillFlight() {
    _shootingSequence.Kill(false);
}

void ThrowObject::Awake() {
    _trail = GetGameObject().GetComponent<engine::Trail>();
}

void ThrowObject::OnDisable() {
    _shootingSequence.Kill(false);
    _lodged = false;
    if (engine::Trail* trail = _trail.Get()) {
        trail->Clear();
    }
}

} // namespace Game::Scripts::Gorvane::Soldiers
