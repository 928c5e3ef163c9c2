#pragma once

#include "engine/core/Object.h"
#include "engine/data/Template.h"
#include "engine/data/TypeBuilder.h"
#include "framework/core/BaseSettings.h"
#include "game/levels/LevelOrders.h"

#include <map>
#include <string>
#include <vector>

namespace Game::Scripts::LevelManagement {

// The level catalogue: every level template, the order they are first played in and the pool
// drawn from afterwards. A remote order may replace the two lists by template name.
class LevelSettings final : public PlimsettGame::Settings::BaseSettings<LevelSettings> {
public:
    using TemplateRef = engine::Ref<engine::Template>;

    int totalLevelCount = 0;
    std::string remoteLevelOrdersKey = "level_orders";
    std::string levelTemplatesFolder = "Assets/Resources/Levels";
    std::vector<TemplateRef> allLevelTemplates;
    std::vector<TemplateRef> editorSortedLevelTemplates;
    std::vector<TemplateRef> editorRandomLevelTemplates;
    std::vector<TemplateRef> sortedLevelTemplates;
    std::vector<TemplateRef> randomLevelTemplates;

    void OnEnable() override { InitFields(); }
    void InitFields();
    void SortLevelsIfRemoteConfigExist();
    void LoadAllLevelTemplates();
    const LevelOrders& RemoteLevelOrders() const { return _remoteLevelOrders; }

    static void Declare(engine::TypeBuilder<LevelSettings>& type);

private:
    std::vector<TemplateRef> LookUp(const std::vector<std::string>& names) const;

    std::map<std::string, TemplateRef, std::less<>> _lookupTemplates;
    LevelOrders _remoteLevelOrders;
    std::vector<TemplateRef> _allLevelTemplates;
};

} // namespace Game::Scripts::LevelManagement
