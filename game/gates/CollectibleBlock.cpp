/*
 * Carries a block from its layer to the fill bar in timed stages, each started by the one before.
 * Explode frees the block and hands it to physics, a tween used as a timer then calls GoToUi, and
 * the flight sequence ends in Arrive, which adds to the bar and returns the block to its pool.
 * With the default durations that takes 0.4 + 0.6 = 1 second.
 */
#include "game/gates/CollectibleBlock.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Trail.h"
#include "engine/tween/Tweens.h"
#include "game/gates/CollectiblePoolManager.h"
#include "game/levels/LevelManager.h"
#include "game/play/PlayerFollower.h"
#include "game/ui/CollectibleFillArea.h"
#include "game/ui/MenuManager.h"

namespace Game::Scripts::Gorvane::Collectibles {

namespace {

// An axis without an authored curve keeps the default ease.
engine::Tween Eased(const engine::Tween& tween, const engine::AnimationCurve& curve) {
    return curve.Empty() ? tween : tween.SetEase(curve);
}

// Null when the level manager, its level or the level's follower is missing; GoToUi then skips the
// flight.
engine::Transform* CameraTarget() {
    const LevelManagement::LevelManager* levels = LevelManagement::LevelManager::Instance();
    const LevelManagement::Level* level = levels != nullptr ? levels->CurrentLevel() : nullptr;
    Play::PlayerFollower* follower = level != nullptr ? level->PlayerFollower() : nullptr;
    return follower != nullptr ? &follower->GetTransform() : nullptr;
}

} // namespace

void CollectibleBlock::Declare(engine::TypeBuilder<CollectibleBlock>& type) {
    type.Field("blockIndex", &CollectibleBlock::blockIndex,
               [](const int& index) {
                   return index < 0 ? std::string("a block index names a pool and is never negative")
                                    : std::string();
               })
        .Field("rb", &CollectibleBlock::rb)
        .Field("trailRenderer", &CollectibleBlock::trailRenderer)
        .Field("explosionRadius", &CollectibleBlock::explosionRadius)
        .Field("explodeAngularForce", &CollectibleBlock::explodeAngularForce)
        .Field("explosionForceRange", &CollectibleBlock::explosionForceRange)
        .Field("explodeDeadDuration", &CollectibleBlock::explodeDeadDuration)
        .Field("collectAnimateDuration", &CollectibleBlock::collectAnimateDuration)
        .Field("xCurve", &CollectibleBlock::xCurve)
        .Field("yCurve", &CollectibleBlock::yCurve)
        .Field("zCurve", &CollectibleBlock::zCurve)
        .Operation("Explode", &CollectibleBlock::Explode)
        .Operation("GoToUi", &CollectibleBlock::GoToUi);
}

// Blocks are reused, so points left from an earlier flight are cleared. Emission stays as it is
// until GoToUi turns it on.
void CollectibleBlock::OnEnable() {
    ResetTrailRenderer();
}

void CollectibleBlock::OnDisable() {
    if (engine::Trail* trail = trailRenderer.Get()) {
        trail->SetEmitting(false);
    }
}

void CollectibleBlock::ResetTrailRenderer() {
    if (engine::Trail* trail = trailRenderer.Get()) {
        trail->Clear();
    }
}

void CollectibleBlock::Explode() {
    engine::Transform& transform = GetTransform();
    // 1. Which side of its holder the block sits on.
    const engine::Transform* holder = transform.Parent();
    // Must be read before the block is unparented below. A block without a holder is compared with
    // x 0.
    const float hx = holder != nullptr ? holder->Position().x : 0.0f;
    const float bx = transform.Position().x;

    // 2. Free it.
    transform.SetParent(nullptr, true);
    engine::Rigidbody* body = rb.Get();
    if (body != nullptr) {
        body->SetIsKinematic(false);
        // 3. Blown outwards from a fixed world x on its own side.
        const float strength = engine::Random::Range(explosionForceRange.x, explosionForceRange.y);
        engine::Vector3 centre = transform.Position();
        // A block at x -0.3 under a holder at 0 gets the centre 1.5, to its right, and is pushed
        // left; one at 0.3 gets -1.5 and is pushed right. Lowering the centre by 1 adds lift.
        centre.x = bx < hx ? 1.5f : -1.5f;
        centre.y -= 1.0f;
        body->AddExplosionForce(strength, centre, explosionRadius);
        // 4. A random spin, the three digits drawn before the factor.
        const int a = engine::Random::Range(0, 10);
        const int b = engine::Random::Range(0, 10);
        const int c = engine::Random::Range(0, 10);
        const float s = engine::Random::Range(10.0f, explodeAngularForce);
        // The cast comes before the division, since 5 / 10 in whole numbers is 0. A digit of 5 and
        // a factor of 20 give 10 on that axis.
        body->SetAngularVelocity({static_cast<float>(a) / 10.0f * s, static_cast<float>(b) / 10.0f * s,
                                  static_cast<float>(c) / 10.0f * s});
    }

    // 5. Tumble, then fly.
    _destroyTween.Kill();
    // Nothing else uses _tumble: running it from 0 to 1 only measures explodeDeadDuration. The old
    // tween is killed first, so a repeated call restarts the wait.
    _tumble = 0.0f;
    _destroyTween = engine::Tweens::To(
                        *this, [this] { return _tumble; }, [this](float value) { _tumble = value; }, 1.0f,
                        explodeDeadDuration)
                        .OnComplete([this] {
                            if (engine::Rigidbody* tumbling = rb.Get()) {
                                // Physics must let go before GoToUi, or it would work against the
                                // flight's tweens.
                                tumbling->SetIsKinematic(true);
                            }
                            GoToUi();
                        });
}

void CollectibleBlock::GoToUi() {
    // 1. The trail draws the flight.
    if (engine::Trail* trail = trailRenderer.Get()) {
        trail->SetEmitting(true);
    }
    // 2. The bar's point; asking for it makes it when the level's target is not there yet.
    UI::CollectibleFillArea* fill = FillArea();
    engine::Transform* follower = CameraTarget();
    if (fill == nullptr || follower == nullptr) {
        Arrive(); // nowhere to fly: count it at once
        return;
    }
    // Used below as local coordinates under the camera target, so the block is parented there
    // before the tweens are made.
    const engine::Vector3 p = fill->GetFillPoint();

    // 3. Ride along with the camera target.
    engine::Transform& transform = GetTransform();
    transform.SetParent(follower, true);

    // 4. Four tweens at once.
    _flight.Kill();
    const float d = collectAnimateDuration;
    engine::Sequence flight = engine::Tweens::CreateSequence();
    // One tween per axis lets each have its own curve. All start at 0 and last d, so they end
    // together.
    flight.Insert(0.0f, Eased(engine::Tweens::LocalMoveX(transform, p.x, d), xCurve))
        .Insert(0.0f, Eased(engine::Tweens::LocalMoveY(transform, p.y, d), yCurve))
        .Insert(0.0f, Eased(engine::Tweens::LocalMoveZ(transform, p.z, d), zCurve))
        .Insert(0.0f,
                engine::Tweens::Rotate(transform, {FlightEndEulerX, FlightEndEulerY, FlightEndEulerZ}, d))
        .SetTarget(*this)
        .OnComplete([this] { Arrive(); });
    _flight = flight;
}

UI::CollectibleFillArea* CollectibleBlock::FillArea() {
    // The HUD's fill bar, on the menu manager's game panel.
    const UI::GamePanel* hud = PlimsettGame::Managers::MenuManager::Instance()->GamePanel();
    return hud != nullptr ? hud->collectibleFillArea.Get() : nullptr;
}

void CollectibleBlock::Arrive() {
    // 5. Its worth on the bar, then home to its pool.
    if (UI::CollectibleFillArea* fill = FillArea()) {
        // Block 0 adds 1 and block 2 adds 3. With no bar nothing is added, but the block still
        // goes back.
        fill->IncreaseCollectedAmount(blockIndex + 1);
    }
    if (auto* pools = PlimsettGame::Managers::CollectiblePoolManager::Instance()) {
        // The layer pulls from pool layerIndex, so blockIndex must equal it for the block to
        // return to the pool it came from.
        pools->Push(blockIndex, *this);
    }
}

} // namespace Game::Scripts::Gorvane::Collectibles
