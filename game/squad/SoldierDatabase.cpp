/*
 * Looks up soldier levels in a table and creates soldiers from their templates. The public lookups
 * go through Row, which clamps the index and yields null only for an empty table, so each of them
 * has just that one missing-row case to handle. Declare rejects collectible amounts below 1.
 */
#include "game/squad/SoldierDatabase.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/Instantiate.h"
#include "engine/ui/SpriteLibrary.h"
#include "game/squad/Soldier.h"

#include <algorithm>

namespace Game::Scripts::Gorvane {

namespace {
constexpr std::string_view Source = "Game.Scripts.Gorvane.SoldierDatabase";
}

void SoldierItem::Declare(engine::TypeBuilder<SoldierItem>& type) {
    type.Field("name", &SoldierItem::name)
        .Field("template", &SoldierItem::template_)
        .Field("image", &SoldierItem::image)
        .Field("neededCollectibleAmount", &SoldierItem::neededCollectibleAmount);
}

void SoldierDatabase::Declare(engine::TypeBuilder<SoldierDatabase>& type) {
    type.Field("soldierItems", &SoldierDatabase::soldierItems, [](const std::vector<SoldierItem>& items) {
        // The fill bar divides by the amount; 0 would evolve the squad at every arriving block.
        for (size_t i = 0; i < items.size(); ++i) {
            // Reports the first offending row by its index, so the faulty entry can be found in
            // the data.
            if (items[i].neededCollectibleAmount < 1) {
                return "entry " + std::to_string(i) + ": neededCollectibleAmount must be at least 1, not " +
                       std::to_string(items[i].neededCollectibleAmount);
            }
        }
        return std::string();
    });
}

const SoldierItem* SoldierDatabase::Row(int soldierIndex) const {
    // This check must come first: with no rows the last index would be -1, and std::clamp is
    // undefined when its upper bound lies below its lower one.
    if (soldierItems.empty()) {
        engine::Log::Error(Source, "The soldier table " + Name() + " has no rows");
        return nullptr;
    }
    // Below the table is outside the data model; it reads as the first row rather than crash.
    const int last = static_cast<int>(soldierItems.size()) - 1;
    // With three rows, index 5 reads row 2 and index -1 reads row 0. The pointer leads into the
    // vector, so it must not be kept across a change to soldierItems.
    return &soldierItems[static_cast<size_t>(std::clamp(soldierIndex, 0, last))];
}

Soldiers::Soldier* SoldierDatabase::GetSoldierInstance(int soldierIndex) const {
    const SoldierItem* row = Row(soldierIndex);
    const engine::Template* made = row != nullptr ? row->template_.Get() : nullptr;
    if (made == nullptr) {
        // Row has already logged an empty table, so only a row without a template is reported
        // here.
        if (row != nullptr) {
            engine::Log::Error(Source, "Soldier level " + row->name + " has no template");
        }
        return nullptr;
    }
    engine::GameObject* root = engine::Instantiate(*made);
    if (root == nullptr) {
        return nullptr;
    }
    auto* soldier = root->GetComponent<Soldiers::Soldier>();
    if (soldier == nullptr) {
        engine::Log::Error(Source, "Template " + made->RootName() + " has no Soldier");
        // The copy already exists at this point; without its removal a failed lookup would leave a
        // stray object behind. The null soldier then falls through to the return.
        engine::Object::DestroyImmediate(root);
    }
    return soldier;
}

std::shared_ptr<const engine::ui::Sprite> SoldierDatabase::GetImage(int soldierIndex) const {
    const SoldierItem* row = Row(soldierIndex);
    // A row without a picture is a normal case and gives null without an error or a library
    // search.
    if (row == nullptr || row->image.empty()) {
        return nullptr;
    }
    return engine::ui::SpriteLibrary::Get().Find(row->image);
}

int SoldierDatabase::GetNeededCollectibleAmount(int soldierIndex) const {
    const SoldierItem* row = Row(soldierIndex);
    // Rows that pass the rule in Declare hold at least 1, so 0 stands for an empty table, and a
    // caller must check for it before dividing.
    return row != nullptr ? row->neededCollectibleAmount : 0;
}

} // namespace Game::Scripts::Gorvane
