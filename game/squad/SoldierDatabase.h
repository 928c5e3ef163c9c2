#pragma once

#include "engine/data/DataAsset.h"
#include "engine/data/Template.h"
#include "engine/data/TypeBuilder.h"

#include <memory>
#include <string>
#include <vector>

namespace engine::ui {
class Sprite;
}

namespace Game::Scripts::Gorvane {

namespace Soldiers {
class Soldier;
}

// One soldier level: its template, its picture on the fill bar and the collectibles that fill
// the bar toward the next level.
struct SoldierItem {
    std::string name;
    engine::Ref<engine::Template> template_;
    std::string image; // a sprite name; empty for none
    int neededCollectibleAmount = 0;

    static void Declare(engine::TypeBuilder<SoldierItem>& type);
};

// The soldier levels, weakest first; each template's level equals its index here. Every lookup
// clamps an index above the table to its last row.
class SoldierDatabase final : public engine::DataAsset {
public:
    std::vector<SoldierItem> soldierItems;

    // A new soldier of that level, unparented, at its template's placement; null (with an error)
    // when the table is empty or the row has no usable template.
    Soldiers::Soldier* GetSoldierInstance(int soldierIndex) const;
    std::shared_ptr<const engine::ui::Sprite> GetImage(int soldierIndex) const;
    int GetNeededCollectibleAmount(int soldierIndex) const;

    int Count() const { return static_cast<int>(soldierItems.size()); }

    static void Declare(engine::TypeBuilder<SoldierDatabase>& type);

private:
    const SoldierItem* Row(int soldierIndex) const;
};

} // namespace Game::Scripts::Gorvane
