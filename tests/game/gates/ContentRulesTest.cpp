/*
 * Feeds small faulty definitions of gates, obstacles and alignment items to the content check and
 * expects each to be reported under the right object and field. The cases stand in one table, and
 * a single loop loads each into a fresh store and searches the resulting errors. Only type
 * registration is needed, so no game is started.
 */
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/data/ResourceStore.h"
#include "engine/data/TypeRegistry.h"
#include "game/GameTypes.h"

#include <gtest/gtest.h>

#include <string>

namespace gatestest {

// Object and field must equal those of the error, while message need only be a part of its text.
struct RuleCase {
    const char* json;
    const char* object;
    const char* field;
    const char* message;
};

// Authoring mistakes the content check refuses, each named by object and field.
TEST(ContentRulesTest, MistakesAreNamedByObjectAndField) {
    // Entries are numbered from 0, so in the second case the 10 passes and the 0 is reported as
    // entry 1.
    const RuleCase cases[] = {
        {R"({ "type": "RatioGateDatabase", "fields": { "ratioGateInfos": [] } })", "Piece", "ratioGateInfos",
         "needs at least one entry"},
        {R"({ "type": "RatioGateDatabase", "fields": { "ratioGateInfos": [ { "maxValue": 10 }, { "maxValue": 0 } ] } })",
         "Piece", "ratioGateInfos", "entry 1: maxValue must be above 0, not 0"},
        {R"({ "type": "Template", "root": { "name": "Piece", "components": [ { "type": "AlignmentItem",
             "fields": { "range": [1, 1] } } ] } })",
         "Piece", "AlignmentItem.range", "the two ends must differ"},
        {R"({ "type": "Template", "root": { "name": "Piece", "components": [ { "type": "GateObstacle",
             "fields": { "shootExplodeCount": 0 } } ] } })",
         "Piece", "GateObstacle.obstaclePieces", "needs at least one piece"},
        {R"({ "type": "Template", "root": { "name": "Piece", "components": [ { "type": "GlassObstacle",
             "fields": { "shootExplodeCount": 0 } } ] } })",
         "Piece", "GlassObstacle.shootExplodeCount", "must be at least 1 hit, not 0"},
    };
    for (const RuleCase& c : cases) {
        SCOPED_TRACE(c.json);
        // The name Piece is used by each case, so without a reset the definitions would meet in
        // one store.
        engine::Runtime::Reset();
        const engine::LogCapture quiet;
        Game::RegisterGameTypes(engine::TypeRegistry::Get());
        engine::ResourceStore& store = engine::ResourceStore::Get();
        store.AddText("Piece", c.json);
        const std::vector<engine::ContentError>& errors = store.LoadAll();
        bool found = false;
        for (const engine::ContentError& error : errors) {
            found = found || (error.object == c.object && error.field == c.field &&
                              error.message.find(c.message) != std::string::npos);
        }
        // On failure the first error found is printed, or a note that there was none, to show what
        // the check said instead.
        EXPECT_TRUE(found) << (errors.empty() ? std::string("no error") : errors.front().ToString());
    }
    engine::Runtime::Reset();
}

} // namespace gatestest
