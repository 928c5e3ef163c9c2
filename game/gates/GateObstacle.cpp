/*
 * Runs a breakable barrier from a hit counter and a list of rigid pieces. Initialize arms it and
 * sets the counter; HitObstacle then advances the count, has ExplodeWoods blow off the share of
 * pieces due, and reports whether the hit was absorbed. A piece blown off goes to
 * PieceDisableAndReset, which puts it away a second later. The owner reads completed to learn
 * whether the way is open.
 */
#include "game/gates/GateObstacle.h"

#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/Tweens.h"
#include "framework/managers/FeedbackManager.h"
#include "framework/utilities/VectorExtensions.h"
#include "game/gates/ObstacleLabel.h"

#include <string>

namespace Game::Scripts::Gorvane::Gates {

using PlimsettGame::Utilities::Extensions::VectorExtensions;

void GateObstacle::Declare(engine::TypeBuilder<GateObstacle>& type) {
    type.Field("obstacleActivate", &GateObstacle::obstacleActivate)
        .Field("obstaclePieces", &GateObstacle::obstaclePieces,
               [](const std::vector<engine::Ref<engine::Rigidbody>>& pieces) {
                   return pieces.empty()
                              ? std::string("needs at least one piece (its parent is the visible root)")
                              : std::string();
               })
        .Field("woodExplodeAngularForceSpeed", &GateObstacle::woodExplodeAngularForceSpeed)
        .Field("obstacleHitText", &GateObstacle::obstacleHitText)
        .Field("shootExplodeCount", &GateObstacle::shootExplodeCount,
               [](int count) {
                   return count >= 1 ? std::string() : "must be at least 1 hit, not " + std::to_string(count);
               })
        .Operation("Initialize", &GateObstacle::Initialize);
}

void GateObstacle::ShowCounter() {
    if (engine::TextMesh* label = obstacleHitText.Get()) {
        ObstacleLabel::Show(*label, _obstacleHit, false);
    }
}

void GateObstacle::Awake() {
    if (engine::TextMesh* label = obstacleHitText.Get()) {
        // Taken from shootExplodeCount and not through ShowCounter, because _obstacleHit is still
        // 0 until Initialize runs.
        ObstacleLabel::Show(*label, -shootExplodeCount, false);
    }
}

void GateObstacle::Initialize() {
    // 1. The visible root (the first piece's parent) and the label show only while present.
    engine::Rigidbody* first = obstaclePieces.empty() ? nullptr : obstaclePieces.front().Get();
    if (first != nullptr && first->GetTransform().Parent() != nullptr) {
        first->GetTransform().Parent()->GetGameObject().SetActive(obstacleActivate);
    }
    if (engine::TextMesh* label = obstacleHitText.Get()) {
        label->GetGameObject().SetActive(obstacleActivate);
    }
    // 2.
    completed = !obstacleActivate;
    // 3.
    for (const engine::Ref<engine::Rigidbody>& piece : obstaclePieces) {
        if (engine::Rigidbody* body = piece.Get()) {
            // PieceDisableAndReset switches pieces off one by one, so showing the root alone would
            // not bring them back.
            body->GetGameObject().SetActive(true);
        }
    }
    // 4.
    _obstacleHit = -shootExplodeCount;
    ShowCounter();
}

// Two counters move together: with shootExplodeCount 3, _obstacleHit goes -3, -2, -1, 0 for the
// label while _lastShootingIndex goes 0, 1, 2, 3. The first two hits return true; the third breaks
// the barrier and returns false, so the owner also gets the breaking hit.
bool GateObstacle::HitObstacle() {
    if (!obstacleActivate) {
        return false;
    }
    ++_obstacleHit;
    ++_lastShootingIndex;
    if (engine::TextMesh* label = obstacleHitText.Get()) {
        ObstacleLabel::Show(*label, _obstacleHit, true);
    }
    // In integers, so that the last hit always reaches every piece (a count below 1 breaks at
    // the first hit).
    const int pieceCount = static_cast<int>(obstaclePieces.size());
    const int count = shootExplodeCount < 1 ? 1 : shootExplodeCount;
    // A running total of pieces, not the number for this hit. Multiplying before dividing keeps
    // the spread even: 10 pieces over 4 hits give 2, 5, 7 and 10.
    const int target = _lastShootingIndex >= count ? pieceCount : pieceCount * _lastShootingIndex / count;
    ExplodeWoods(target);
    completed = _lastShootingIndex >= count;
    if (!completed) {
        return true;
    }
    // Disarmed at the break, so later hits return at the top and the haptic pulse comes once.
    obstacleActivate = false;
    if (engine::TextMesh* label = obstacleHitText.Get()) {
        label->GetGameObject().SetActive(false);
    }
    // The break is felt as well as seen.
    PlimsettGame::Managers::FeedbackManager::Instance()->GenerateHaptic(
        PlimsettGame::Managers::HapticType::MediumImpact);
    return false;
}

void GateObstacle::ExplodeWoods(int targetIndex) {
    const int pieceCount = static_cast<int>(obstaclePieces.size());
    // Starts where the previous call stopped, so no piece is blown off twice: targets 2 and then 5
    // free pieces 0 and 1, then 2, 3 and 4.
    for (int i = _prevObstaclePieceIndex; i < targetIndex; ++i) {
        if (i >= pieceCount) {
            continue;
        }
        engine::Rigidbody* piece = obstaclePieces[static_cast<size_t>(i)].Get();
        if (piece == nullptr) {
            continue;
        }
        // A kinematic body does not react to forces, so this has to come before the explosion.
        piece->SetIsKinematic(false);
        const float strength = static_cast<float>(engine::Random::Range(400, 600));
        // The x is replaced, not offset: even for an obstacle at x 5 the centre lies between -3
        // and 3, at the obstacle's own y and z.
        const engine::Vector3 centre = VectorExtensions::WithX(
            GetTransform().Position(), static_cast<float>(engine::Random::Range(-3, 3)));
        piece->AddExplosionForce(strength, centre, 10.0f);
        const float a = static_cast<float>(engine::Random::Range(0, 10));
        const float b = static_cast<float>(engine::Random::Range(0, 10));
        const float c = static_cast<float>(engine::Random::Range(0, 10));
        const float spin = engine::Random::Range(10.0f, woodExplodeAngularForceSpeed);
        // Each axis takes its own tenths of one shared spin: a = 5 with spin = 12 gives 6 about x.
        piece->SetAngularVelocity({a / 10.0f * spin, b / 10.0f * spin, c / 10.0f * spin});
        PieceDisableAndReset(*piece);
    }
    _prevObstaclePieceIndex = targetIndex;
}

void GateObstacle::PieceDisableAndReset(engine::Rigidbody& pieceRb) {
    // A one-second scratch tween serves as the timer; it stops with the piece.
    engine::Rigidbody* piece = &pieceRb;
    engine::Tweens::To(
        pieceRb, [] { return 0.0f; }, [](float) {}, 1.0f, 1.0f)
        .OnComplete([piece] {
            // Kinematic again before the pose is reset, so that physics no longer moves the piece;
            // the zero local pose puts it back at its parent's origin.
            piece->SetIsKinematic(true);
            piece->GetGameObject().SetActive(false);
            piece->GetTransform().SetLocalPositionAndRotation(engine::Vector3::Zero(),
                                                              engine::Quaternion::Identity());
        });
}

} // namespace Game::Scripts::Gorvane::Gates
