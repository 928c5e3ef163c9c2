#pragma once

#include "engine/core/GameObject.h"
#include "engine/data/TypeBuilder.h"

namespace Game::Scripts::Gorvane::LevelEndControllers {

class LevelEnd;

// The prize's trigger zone: the first squad soldier to reach it wins the level.
class UnreachableArea final : public engine::Component {
public:
    engine::Ref<LevelEnd> levelEnd;
    engine::Ref<engine::GameObject> models;
    engine::Ref<engine::GameObject> remoteModel;

    void Start() override;
    void OnLevelLoad();
    // The first squad soldier to reach the prize wins the level.
    void OnTriggerEnter(engine::Collider& other) override;

    bool DidDetect() const { return _didDetect; }

    static void Declare(engine::TypeBuilder<UnreachableArea>& type);

private:
    bool _didDetect = false;
};

} // namespace Game::Scripts::Gorvane::LevelEndControllers
