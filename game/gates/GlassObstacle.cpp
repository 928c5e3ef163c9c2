/*
 * Drives a glass pane from a single counter that starts at minus shootExplodeCount. Start shows or
 * hides the pane and sets the counter; HitObstacle returns true while the count is still below 0
 * and false from the breaking hit on.
 */
#include "game/gates/GlassObstacle.h"

#include "engine/core/GameObject.h"
#include "engine/render/TextMesh.h"
#include "framework/managers/FeedbackManager.h"
#include "game/gates/ObstacleLabel.h"

#include <string>

namespace Game::Scripts::Gorvane::Gates {

void GlassObstacle::Declare(engine::TypeBuilder<GlassObstacle>& type) {
    type.Field("obstacleActivate", &GlassObstacle::obstacleActivate)
        .Field("model", &GlassObstacle::model)
        .Field("obstacleHitText", &GlassObstacle::obstacleHitText)
        .Field("shootExplodeCount", &GlassObstacle::shootExplodeCount, [](int count) {
            return count >= 1 ? std::string() : "must be at least 1 hit, not " + std::to_string(count);
        });
}

void GlassObstacle::Start() {
    if (engine::GameObject* glass = model.Get()) {
        glass->SetActive(obstacleActivate);
    }
    engine::TextMesh* label = obstacleHitText.Get();
    if (label != nullptr) {
        label->GetGameObject().SetActive(obstacleActivate);
    }
    _obstacleHit = -shootExplodeCount;
    completed = !obstacleActivate;
    if (label != nullptr) {
        ObstacleLabel::Show(*label, _obstacleHit, false);
    }
}

// With shootExplodeCount 2 the count runs -2, -1, 0, 1: the first hit is absorbed, the second
// hides the pane and returns false, and the third returns false as well. The break leaves
// obstacleActivate set, so the label goes on being updated.
bool GlassObstacle::HitObstacle() {
    if (!obstacleActivate) {
        return false;
    }
    ++_obstacleHit;
    if (engine::TextMesh* label = obstacleHitText.Get()) {
        ObstacleLabel::Show(*label, _obstacleHit, true);
    }
    completed = _obstacleHit >= 0;
    if (_obstacleHit < 0) {
        return true;
    }
    if (engine::GameObject* glass = model.Get()) {
        glass->SetActive(false);
    }
    // The break (not the hits after it) is felt as well as seen.
    if (_obstacleHit == 0) {
        PlimsettGame::Managers::FeedbackManager::Instance()->GenerateHaptic(
            PlimsettGame::Managers::HapticType::MediumImpact);
    }
    return false;
}

} // namespace Game::Scripts::Gorvane::Gates
