/*
 * Keeps pooled blocks under a holder and gives them up one per hit. SetBlockPoints saves the poses
 * of the blocks placed there and removes them; Start rebuilds the same layout from pool
 * layerIndex. The holder's child count is the only record of how many blocks are left, so whatever
 * takes a block away must also unparent it. OnLevelEndStart returns the blocks still in place.
 */
#include "game/gates/CollectibleLayer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tweens.h"
#include "game/gates/CollectibleBlock.h"
#include "game/gates/CollectiblePoolManager.h"

#include <string>

namespace Game::Scripts::Gorvane::Collectibles {

using PlimsettGame::Managers::CollectiblePoolManager;

void CollectibleLayer::Declare(engine::TypeBuilder<CollectibleLayer>& type) {
    type.Field("layerIndex", &CollectibleLayer::layerIndex,
               [](const int& index) {
                   return index < 0 ? std::string("a layer index names a block pool and is never negative")
                                    : std::string();
               })
        .Field("blockPositions", &CollectibleLayer::blockPositions)
        .Field("blockRotations", &CollectibleLayer::blockRotations)
        .Field("blocksHolder", &CollectibleLayer::blocksHolder)
        .Field("capsuleCollider", &CollectibleLayer::capsuleCollider)
        .Field("rotateAnglePerHit", &CollectibleLayer::rotateAnglePerHit)
        .Field("rotatePivot", &CollectibleLayer::rotatePivot)
        .Operation("Rotate", &CollectibleLayer::Rotate)
        .Operation("SetBlockPoints", &CollectibleLayer::SetBlockPoints)
        .Operation("OnLevelEndStart", &CollectibleLayer::OnLevelEndStart);
}

void CollectibleLayer::Start() {
    // 1.
    _initialAngle = GetTransform().LocalEulerAngles().y;
    if (engine::Collider* collider = capsuleCollider.Get()) {
        collider->SetEnabled(true);
    }
    // 2. Pulled now: a hidden layer starts only when it is shown.
    engine::Transform* holder = blocksHolder.Get();
    if (holder == nullptr) {
        return;
    }
    CollectiblePoolManager* pools = CollectiblePoolManager::Instance();
    for (size_t i = 0; i < blockPositions.size(); ++i) {
        CollectibleBlock* block = pools->Pull(layerIndex);
        if (block == nullptr) {
            return; // the pool has logged why
        }
        engine::Transform& placed = block->GetTransform();
        // Parent first, because the saved position and angles are local to the holder. A position
        // with no matching rotation gets zero angles.
        placed.SetParent(holder, true);
        placed.SetLocalPosition(blockPositions[i]);
        placed.SetLocalEulerAngles(i < blockRotations.size() ? blockRotations[i] : engine::Vector3::Zero());
    }
}

int CollectibleLayer::BlockCount() const {
    const engine::Transform* holder = blocksHolder.Get();
    return holder != nullptr ? holder->ChildCount() : 0;
}

// Returns true when no block is left. Three blocks give false, false, true, and a fourth call
// gives true without a turn; a missing holder counts as empty.
bool CollectibleLayer::DecreaseBlock() {
    engine::Transform* holder = blocksHolder.Get();
    // 1.
    if (holder == nullptr || holder->ChildCount() == 0) {
        return true;
    }
    // 2. The last placed goes first.
    engine::Transform* last = holder->GetChild(holder->ChildCount() - 1);
    if (CollectibleBlock* block = last->GetGameObject().GetComponent<CollectibleBlock>()) {
        // Explode unparents the block at once, not when its flight ends, so the count below
        // already leaves it out.
        block->Explode();
    } else {
        last->SetParent(nullptr, true); // not a block: out of the way, so the layer still empties
    }
    Rotate();
    // 3.
    return holder->ChildCount() == 0;
}

void CollectibleLayer::Rotate() {
    _hitCount += 1;
    engine::Transform* pivot = rotatePivot.Get();
    if (pivot == nullptr) {
        return;
    }
    engine::Tweens::Kill(*pivot);
    engine::Vector3 target = pivot->LocalEulerAngles();
    // Worked out from the start angle and the hit count, not from where the pivot is now, so a
    // turn cut short by a new hit loses nothing: start 30 and 15 per hit give 75 at the third hit.
    target.y = _initialAngle + rotateAnglePerHit * static_cast<float>(_hitCount);
    engine::Tweens::LocalRotate(*pivot, target, 0.15f).SetEase(engine::Ease::InQuart);
}

void CollectibleLayer::SetBlockPoints() {
    engine::Transform* holder = blocksHolder.Get();
    if (holder == nullptr) {
        return;
    }
    // Call this with the blocks in place: on an empty holder both lists end up empty.
    blockPositions.clear();
    blockRotations.clear();
    for (int i = 0; i < holder->ChildCount(); ++i) {
        const engine::Transform* child = holder->GetChild(i);
        blockPositions.push_back(child->LocalPosition());
        blockRotations.push_back(child->LocalEulerAngles());
    }
    // Runs only after the poses are read. DestroyImmediate removes the child within the call,
    // which lets the loop end.
    while (holder->ChildCount() > 0) {
        engine::Object::DestroyImmediate(&holder->GetChild(holder->ChildCount() - 1)->GetGameObject());
    }
}

void CollectibleLayer::OnLevelEndStart() {
    engine::Transform* holder = blocksHolder.Get();
    if (holder == nullptr) {
        return;
    }
    CollectiblePoolManager* pools = CollectiblePoolManager::Instance();
    const int n = holder->ChildCount();
    // Child 0 is taken on each pass because both branches see it out of the holder, which moves
    // the next one up. The count taken at the start caps the passes.
    for (int i = 0; i < n && holder->ChildCount() > 0; ++i) {
        engine::Transform* first = holder->GetChild(0);
        CollectibleBlock* block = first->GetGameObject().GetComponent<CollectibleBlock>();
        if (block == nullptr) {
            first->SetParent(nullptr, true);
            continue;
        }
        pools->Push(layerIndex, *block);
        if (first->Parent() == holder) {
            first->SetParent(nullptr, true); // the pool refused it: still leave the holder
        }
    }
}

} // namespace Game::Scripts::Gorvane::Collectibles
