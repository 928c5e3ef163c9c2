// Any text as a template file, placed by a scene and instantiated: loading gives errors or an
// instance, never a crash, a hang or unbounded memory; an instance comes to life and goes cleanly.
#include "FuzzTypes.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/data/Instantiate.h"
#include "engine/data/ResourceStore.h"
#include "engine/data/Template.h"

#include <cstdint>
#include <string>

namespace {

// A small library the fuzzed template may place, refer to and override.
constexpr const char* Library[][2] = {
    {"Tune", R"({ "type": "Tuning", "fields": { "speed": 2, "weights": [1, 2] } })"},
    {"Piece", R"({ "type": "Template", "root": { "name": "Piece", "components": [
        { "type": "Part", "fields": { "hits": 1, "tuning": "Tune", "other": ".", "object": "Child",
          "onHit": [{ "target": ".", "component": "Part", "operation": "Add", "argument": 2 }] } }],
        "children": [{ "name": "Child", "components": [{ "type": "Part" }] }] } })"},
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Runtime::Reset();
    engine::LogCapture quiet;
    engine::TypeRegistry& types = engine::TypeRegistry::Get();
    types.AddAsset<fuzz::Tuning>();
    types.AddComponent<fuzz::Part>();
    engine::ResourceStore& store = engine::ResourceStore::Get();
    for (const auto& [name, text] : Library) {
        store.AddText(name, text);
    }
    const size_t errorsBefore = store.Errors().size();
    engine::DataAsset* asset =
        store.AddText("Fuzzed", std::string(reinterpret_cast<const char*>(data), size));
    auto* loaded = dynamic_cast<engine::Template*>(asset);
    if (loaded != nullptr && store.Errors().size() == errorsBefore) {
        if (engine::GameObject* root = engine::Instantiate(*loaded)) {
            if (engine::GameObject* copy = engine::Instantiate(*root)) {
                engine::Object::DestroyImmediate(copy);
            }
            engine::Object::DestroyImmediate(root);
        }
    }
    engine::Runtime::Reset();
    return 0;
}
