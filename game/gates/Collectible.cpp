/*
 * Turns projectile contacts into block loss, layer by layer. A contact plays the effects, returns
 * the projectile to its pool and, unless the glass takes the hit, calls Hit, which asks the active
 * layer to drop a block. The active layer is the front of the list; once emptied it is erased and
 * the new front takes its place, with the previews updated to match. A team soldier's contact
 * moves the collectible down instead.
 */
#include "game/gates/Collectible.h"

#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleBurst.h"
#include "engine/tween/Tweens.h"
#include "framework/managers/PoolManager.h"
#include "framework/utilities/VectorExtensions.h"
#include "game/gates/CollectibleLayer.h"
#include "game/gates/GlassObstacle.h"
#include "game/play/Money.h"
#include "game/squad/ItemPoolManager.h"
#include "game/squad/Soldier.h"
#include "game/squad/ThrowObject.h"

#include <algorithm>
#include <string>

namespace Game::Scripts::Gorvane::Collectibles {

namespace {
constexpr int HitEffectSlot = 1;
}

void Collectible::Declare(engine::TypeBuilder<Collectible>& type) {
    type.Field("layers", &Collectible::layers,
               [](const std::vector<engine::Ref<CollectibleLayer>>& list) {
                   return list.empty() ? std::string("a collectible needs at least one layer")
                                       : std::string();
               })
        .Field("previewLayers", &Collectible::previewLayers)
        .Field("money", &Collectible::money)
        .Field("glassObstacle", &Collectible::glassObstacle)
        .Field("particle", &Collectible::particle)
        .Operation("SetPreviewLayers", &Collectible::SetPreviewLayers)
        .Operation("ScaleFeedback", &Collectible::ScaleFeedback)
        .Operation("Hit", &Collectible::Hit);
}

// The rest scale must be read before the first hit, since ScaleFeedback grows from it and returns
// to it.
void Collectible::Start() {
    // 1.
    _initialScale = GetTransform().LocalScale();
    // 2.
    for (const engine::Ref<CollectibleLayer>& layer : layers) {
        if (CollectibleLayer* found = layer.Get()) {
            found->GetGameObject().SetActive(false);
        }
    }
    _activeLayer = layers.empty() ? engine::Ref<CollectibleLayer>() : layers.front();
    if (CollectibleLayer* first = _activeLayer.Get()) {
        first->GetGameObject().SetActive(true);
    }
    // 3.
    SetPreviewLayers();
}

void Collectible::SetPreviewLayers() {
    const CollectibleLayer* active = _activeLayer.Get();
    const int shown = active != nullptr ? active->layerIndex : 0;
    // A preview's position in its list is compared with the active layerIndex, not with the
    // layer's place in layers. With layerIndex 1 and four previews, 0 and 1 are hidden, 2 and 3
    // shown.
    for (size_t i = 0; i < previewLayers.size(); ++i) {
        if (engine::GameObject* preview = previewLayers[i].Get()) {
            preview->SetActive(shown < static_cast<int>(i));
        }
    }
}

void Collectible::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject& touching = other.GetGameObject();
    if (auto* projectile = touching.GetComponent<Soldiers::ThrowObject>()) {
        // 1. The hit effect, just in front of the collectible.
        engine::Transform& self = GetTransform();
        engine::Transform& shot = projectile->GetTransform();
        if (engine::GameObject* effect =
                PlimsettGame::Managers::PoolManager::Instance()->Pop(HitEffectSlot)) {
            effect->GetTransform().SetParent(&self, true);
            effect->GetTransform().SetPosition(PlimsettGame::Utilities::Extensions::VectorExtensions::WithZ(
                shot.Position(), self.Position().z - 0.5f));
        }
        // 2. The projectile goes home.
        projectile->KillFlight();
        // Both stops come before the push, or they could leave a projectile moving after it is
        // back in its pool.
        engine::Tweens::Kill(shot);
        PlimsettGame::Managers::ItemPoolManager::Instance()->Push(projectile->type, *projectile);
        // 3.-5.
        ScaleFeedback();
        Gates::GlassObstacle* glass = glassObstacle.Get();
        // Glass that returns true ends the contact here: no burst and no block lost, though the
        // scale feedback has already started.
        if (glass != nullptr && glass->HitObstacle()) {
            return;
        }
        if (engine::ParticleBurst* burst = particle.Get()) {
            burst->Play();
        }
        Hit();
        return;
    }
    const auto* soldier = touching.GetComponent<Soldiers::Soldier>();
    if (soldier != nullptr && soldier->AmIInTeam()) {
        engine::Transform& self = GetTransform();
        self.SetPosition(
            PlimsettGame::Utilities::Extensions::VectorExtensions::WithY(self.Position(), PushedOutY));
    }
}

// Both steps use the stored rest scale, not the current one, so quick hits that cut a tween short
// do not add up: from a rest scale of 1 the peak stays 1.1.
void Collectible::ScaleFeedback() {
    engine::Transform& self = GetTransform();
    engine::Tweens::Kill(self);
    engine::Transform* target = &self;
    const engine::Vector3 rest = _initialScale;
    engine::Tweens::Scale(self, _initialScale * 1.1f, 0.15f).OnComplete([target, rest] {
        engine::Tweens::Scale(*target, rest, 0.125f);
    });
}

void Collectible::Hit() {
    // 1.
    CollectibleLayer* active = _activeLayer.Get();
    if (active == nullptr) {
        return;
    }
    // 2.
    if (active->DecreaseBlock()) {
        const auto found = std::find(layers.begin(), layers.end(), _activeLayer);
        // After the reward, _activeLayer still points at the last layer but the list no longer
        // holds it, so a further hit ends here.
        if (found == layers.end()) {
            return;
        }
        layers.erase(found);
    }
    // 3. Paid once: later hits stop at step 2.
    if (layers.empty()) {
        _paid = true;
        if (Play::Money* reward = money.Get()) {
            reward->GoToCurrency();
        }
        return;
    }
    // 4.
    active->GetGameObject().SetActive(false);
    // While the active layer still has blocks, the front is that same layer, switched off and on
    // again; it changes only after an erase.
    _activeLayer = layers.front();
    if (CollectibleLayer* next = _activeLayer.Get()) {
        next->GetGameObject().SetActive(true);
    }
    SetPreviewLayers();
}

} // namespace Game::Scripts::Gorvane::Collectibles
