#include "game/levelend/LevelEndBlock.h"

#include "engine/tween/Tweens.h"

#include <string>

namespace Game::Scripts::Gorvane::LevelEndControllers {

void LevelEndBlock::Declare(engine::TypeBuilder<LevelEndBlock>& type) {
    type.Field("value", &LevelEndBlock::value)
        .Field("valueTextMesh", &LevelEndBlock::valueTextMesh)
        .Field("blockModel", &LevelEndBlock::blockModel)
        .Field("moneyObject", &LevelEndBlock::moneyObject)
        .Field("particlePoint", &LevelEndBlock::particlePoint)
        .Field("boxCollider", &LevelEndBlock::boxCollider)
        .Operation<int>("SetValue", &LevelEndBlock::SetValue)
        .Operation<float>("TakeDamage", &LevelEndBlock::TakeDamage)
        .Operation("ScaleFeedback", &LevelEndBlock::ScaleFeedback)
        .Operation<bool>("SetIgnoreShooting", &LevelEndBlock::SetIgnoreShooting);
}

void LevelEndBlock::Start() {
    _initialScale = GetTransform().LocalScale();
}

void LevelEndBlock::SetValue(int newValue) {
    value = newValue;
    _broken = false;
    if (engine::GameObject* model = blockModel.Get()) {
        model->SetActive(true);
    }
    if (engine::GameObject* reward = moneyObject.Get()) {
        reward->SetActive(true);
    }
    if (engine::BoxCollider* collider = boxCollider.Get()) {
        collider->SetEnabled(true);
    }
    ShowValue();
    _ignoreShooting = false;
}

void LevelEndBlock::Shot(float damageValue) {
    // Two hits in one physics step, or a late hit, find the block already broken: it paid once.
    if (_broken) {
        return;
    }
    value -= static_cast<int>(damageValue);
    ShowValue();
    if (value <= 0) {
        Break();
    }
}

void LevelEndBlock::Break() {
    _broken = true;
    if (engine::GameObject* model = blockModel.Get()) {
        model->SetActive(false);
    }
    if (engine::BoxCollider* collider = boxCollider.Get()) {
        collider->SetEnabled(false);
    }
}

void LevelEndBlock::TakeDamage(float damage) {
    Shot(damage);
    ScaleFeedback();
}

void LevelEndBlock::ScaleFeedback() {
    engine::Transform& transform = GetTransform();
    engine::Tweens::Kill(transform);
    const engine::Vector3 rest = _initialScale;
    engine::Tweens::Scale(transform, rest * 1.25f, 0.15f).OnComplete([&transform, rest] {
        engine::Tweens::Scale(transform, rest, 0.125f);
    });
}

void LevelEndBlock::SetIgnoreShooting(bool agr) {
    _ignoreShooting = agr;
}

void LevelEndBlock::ShowValue() {
    if (engine::TextMesh* label = valueTextMesh.Get()) {
        label->SetText(std::to_string(value));
    }
}

} // namespace Game::Scripts::Gorvane::LevelEndControllers
