/*
 * Holds the parts of the shared test support that need more than the header includes: the
 * fixture's reset of the engine around each test, registration of the test types, and the hook
 * that instantiates a template.
 */
#include "TestTypes.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Template.h"

namespace datatest {

void Target::Note(const std::string& line) {
    if (journal != nullptr) {
        journal->push_back(line);
    }
}

void Echo::Awake() {
    const engine::Template* original = engine::ResourceStore::Get().FindTemplate(echoed);
    // The copy is created under this object, so its own Echo finds a parent here and stops.
    // Without the parent check each copy would make another without end. An unknown name leaves
    // copy null.
    if (original != nullptr && GetTransform().Parent() == nullptr) {
        copy = engine::Instantiate(*original, &GetTransform());
    }
}

void RegisterTestTypes(engine::TypeRegistry& types) {
    types.AddAsset<Settings>();
    types.AddAsset<Counter>();
    types.AddComponent<EveryField>();
    types.AddComponent<Target>();
    types.AddComponent<Pointer>();
    types.AddComponent<Spawner>();
    types.AddComponent<Echo>();
    types.AddComponent<Seeker>();
    types.AddAsset<Limits>();
}

std::string FixturePath(const std::string& relative) {
    return std::string(GORVANE_SOURCE_DIR) + "/tests/fixtures/data/" + relative;
}

void DataTest::SetUp() {
    engine::Runtime::Reset();
    // Has to come before OpenContent, since the content names these types.
    RegisterTestTypes(engine::TypeRegistry::Get());
}

void DataTest::TearDown() {
    engine::Runtime::Reset();
}

bool DataTest::OpenContent(const std::string& relative) {
    return Store().Open(FixturePath(relative));
}

} // namespace datatest
