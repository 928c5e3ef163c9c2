#pragma once

#include "engine/data/TypeBuilder.h"
#include "framework/events/GameEvent.h"
#include "game/levelend/UnreachableInfo.h"

#include <vector>

namespace Game::Scripts::Gorvane::LevelEndControllers {

class BlockController;

// The level-end line: the first squad soldier to cross it starts the level-end run. It also keeps
// the prize progression: which prize this level shows and what reaching it grants.
class LevelEnd final : public engine::Component {
public:
    engine::Ref<BlockController> blockController;
    // The prizes in the order they are won; at least two.
    std::vector<UnreachableInfo> unreachableInfos;
    engine::Ref<PlimsettGame::EventBroadcastSystem::Events::GameEvent> onLevelEndStart;

    void OnLevelLoad();
    void OnLevelStart();
    void InitializeUnreachableModel();
    // Grants the reached prize's soldier level (never lowering the stored one) and moves on to the
    // next prize. The stores are written here and saved with the level's win, in one step.
    void ReachedUnreachableModel();
    // The first squad soldier over the line starts the level-end run.
    void OnTriggerEnter(engine::Collider& other) override;

    bool LevelEndDidStart() const { return _levelEndDidStart; }
    int UnreachableInfoIndex() const { return _unreachableInfoIndex; }

    static void Declare(engine::TypeBuilder<LevelEnd>& type);

private:
    bool _levelEndDidStart = false;
    int _unreachableInfoIndex = 0;
};

} // namespace Game::Scripts::Gorvane::LevelEndControllers
