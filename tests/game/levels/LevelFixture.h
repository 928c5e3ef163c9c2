#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/data/ResourceStore.h"
#include "engine/data/TypeRegistry.h"
#include "engine/services/FakeRemoteConfig.h"
#include "engine/services/Services.h"
#include "engine/storage/SettingsStore.h"
#include "framework/events/GameEvent.h"
#include "game/GameTypes.h"
#include "game/levels/LevelManager.h"
#include "game/levels/LevelSettings.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace leveltest {

using Game::Scripts::LevelManagement::Level;
using Game::Scripts::LevelManagement::LevelManager;
using Game::Scripts::LevelManagement::LevelSettings;
using PlimsettGame::EventBroadcastSystem::Events::GameEvent;

// Counts the raises of one channel.
class RaiseCounter final : public PlimsettGame::EventBroadcastSystem::Listeners::IGameEventListener<
                               PlimsettGame::EventBroadcastSystem::Types::Void> {
public:
    int count = 0;
    void OnEventRaised(PlimsettGame::EventBroadcastSystem::Types::Void) override { ++count; }
};

// These names serve three purposes: as event resources, as fields of each level template and as
// keys of the counters.
inline const char* const Channels[] = {"OnLevelLoad",      "OnLevelUnload",        "OnLevelStart",
                                       "OnLevelSuccess",   "OnLevelBeforeSuccess", "OnLevelFail",
                                       "OnLevelBeforeFail"};

// A catalogue of small level templates, a level manager and test doubles for every service.
class LevelFixture : public ::testing::Test {
protected:
    // The content a test may vary. Passing {} to AddContent takes these defaults.
    struct Catalogue {
        // L1 to L3 are played in order and R1 and R2 are drawn afterwards; this list holds both
        // groups.
        std::vector<std::string> all{"L1", "L2", "L3", "R1", "R2"};
        std::vector<std::string> sorted{"L1", "L2", "L3"};
        std::vector<std::string> random{"R1", "R2"};
        // Kept out of the other lists, so B1 can be told apart from a level that was played in
        // order or drawn.
        std::vector<std::string> boost{"B1"};
        // At 0 no boost level is played.
        int boostEvery = 0;
        bool remoteActive = false;
    };

    void SetUp() override {
        // The runtime is shared by the whole process, so whatever an earlier test left there is
        // dropped first.
        engine::Runtime::Reset();
        engine::Log::SetConsoleMinimumLevel(engine::LogLevel::Warning);
        doubles.emplace(engine::Services::InstallTestDoubles());
        Game::RegisterGameTypes(engine::TypeRegistry::Get());
        // A fixed seed makes the random level draws the same in each run.
        engine::Random::InitState(1234);
    }

    void TearDown() override {
        doubles.reset();
        engine::Services::Reset();
        engine::Runtime::Reset();
        engine::Log::SetConsoleMinimumLevel(engine::LogLevel::Info);
    }

    // Writes a JSON list, such as ["R1", "R2"]. Names are not escaped, so they must not contain
    // quotes or backslashes.
    static std::string Quoted(const std::vector<std::string>& names) {
        std::string text = "[";
        for (size_t i = 0; i < names.size(); ++i) {
            // The comma goes before each name but the first, and an empty list becomes [].
            text += (i > 0 ? ", \"" : "\"") + names[i] + "\"";
        }
        return text + "]";
    }

    // Uses gtest assertions, so it has to return void. A failed one ends this function but not the
    // test that called it.
    void AddContent(const Catalogue& catalogue) {
        engine::ResourceStore& store = engine::ResourceStore::Get();
        for (const char* channel : Channels) {
            store.AddText(channel, R"({ "type": "GameEvent" })");
        }
        store.AddText("GameSettings",
                      std::string(R"({ "type": "GameSettings", "fields": { "remoteActive": )") +
                          (catalogue.remoteActive ? "true" : "false") + " } }");
        std::vector<std::string> templates = catalogue.all;
        // Boost levels and the level "New" get templates too, but stay out of the lists written to
        // the level settings.
        templates.insert(templates.end(), catalogue.boost.begin(), catalogue.boost.end());
        templates.push_back("New");
        for (const std::string& name : templates) {
            // The templates contain nothing but a Level component with its events.
            store.AddText(name, LevelTemplate(name), "Levels");
        }
        store.AddText("LevelSettings", R"({ "type": "LevelSettings", "fields": { "totalLevelCount": )" +
                                           std::to_string(catalogue.all.size()) +
                                           R"(, "allLevelTemplates": )" + Quoted(catalogue.all) +
                                           R"(, "editorSortedLevelTemplates": )" + Quoted(catalogue.sorted) +
                                           R"(, "editorRandomLevelTemplates": )" + Quoted(catalogue.random) +
                                           " } }");
        for (const char* channel : Channels) {
            GameEvent* event = store.Find<GameEvent>(channel);
            ASSERT_NE(event, nullptr) << channel;
            // A map does not move its entries when others are added, so the address handed to the
            // event stays valid.
            event->RegisterListener(&raises[channel]);
        }
        // Kept for StartManager, which needs the boost levels and their interval.
        _catalogue = catalogue;
    }

    static std::string LevelTemplate(const std::string& name) {
        std::string events;
        for (const char* channel : Channels) {
            // The field name is the channel name with a small first letter: "OnLevelLoad" fills
            // the field "onLevelLoad".
            std::string field = channel;
            field[0] = 'o';
            events += std::string(events.empty() ? "" : ", ") + "\"" + field + "\": \"" + channel + "\"";
        }
        return R"({ "type": "Template", "root": { "name": ")" + name +
               R"(", "components": [ { "type": "Level", "fields": { "levelEvents": { )" + events +
               " } } } ] } }";
    }

    // Builds the manager as the game scene would; its start loads the first level.
    LevelManager* StartManager() {
        // Inactive until its fields are set, because the manager would otherwise start without
        // boost levels and without the alternative level.
        engine::GameObject* holder = engine::GameObject::Create("LevelManager", nullptr, false);
        auto* manager = holder->AddComponent<LevelManager>();
        engine::ResourceStore& store = engine::ResourceStore::Get();
        manager->boostLevelRepeatLevel = _catalogue.boostEvery;
        for (const std::string& name : _catalogue.boost) {
            // The template has to exist already, which is why AddContent comes before this method.
            manager->boostLevels.emplace_back(store.FindTemplate(name));
        }
        manager->newLevel = store.FindTemplate("New");
        holder->SetActive(true);
        // The manager starts in this frame and loads the first level. That level itself becomes
        // Loaded one frame later.
        Frame();
        return manager;
    }

    static void Frame() { engine::Runtime::Get().Step(1.0f / 60.0f); }

    // Needs a started manager. An empty name means that no level template is current.
    static std::string CurrentName() {
        const engine::Template* level = LevelManager::Instance()->CurrentTemplate();
        return level != nullptr ? level->Name() : std::string();
    }

    // Usable between SetUp and TearDown, while the doubles exist.
    engine::SettingsStore& Settings() { return doubles->settings; }
    engine::FakeRemoteConfig& Remote() { return doubles->remoteConfig; }

    // Optional, so that SetUp can create the doubles and TearDown can destroy them at a fixed
    // point, before the fixture itself goes.
    std::optional<engine::TestServiceDoubles> doubles;
    // Asking for an unknown channel adds a counter at 0, so a misspelt name reads as "not raised".
    // The counts live as long as the fixture and are not cleared by TearDown.
    std::map<std::string, RaiseCounter> raises;

private:
    Catalogue _catalogue;
};

} // namespace leveltest
