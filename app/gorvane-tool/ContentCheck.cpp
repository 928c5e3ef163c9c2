/*
 * Checks a content directory and prints the registered types, both for the command line tool.
 * Either entry point registers the game's types first, since the store and the type registry work
 * from them. Validation gathers errors from loading and from the game's own check in one list and
 * track warnings in another, and only the error list decides the exit code. Describing a type
 * builds a throwaway default instance and reads each field's default out of it. Results go to
 * `out`, problems to `errors`.
 */
#include "ContentCheck.h"
#include "TrackEndCheck.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/data/ResourceStore.h"
#include "engine/data/StateDump.h"
#include "engine/data/TypeRegistry.h"
#include "game/GameContentCheck.h"
#include "game/GameStart.h"

#include <filesystem>
#include <memory>
#include <ostream>

namespace gorvane::tool {

namespace {

// Adds a plain "s" for every count but 1, so 0 gives "0 assets" and 1 gives "1 asset"; a noun with
// an irregular plural would come out wrong.
std::string Count(size_t count, const char* noun) {
    return std::to_string(count) + " " + noun + (count == 1 ? "" : "s");
}

} // namespace

int ValidateContent(const std::string& directory, std::ostream& out, std::ostream& errors) {
    // The game's own list of types, so that the check and the game never disagree.
    Game::RegisterAllTypes();
    engine::ResourceStore& store = engine::ResourceStore::Get();
    store.Open(directory);
    std::vector<engine::ContentError> found = store.LoadAll();
    std::error_code noDirectory;
    // The error_code overload returns false instead of throwing when the path is missing or cannot
    // be examined. The game's check is then skipped, and what LoadAll found is all that is
    // reported.
    if (std::filesystem::is_directory(directory, noDirectory)) {
        // Well-formed is not enough: the game must find what it plays.
        Game::GameContentCheck::Check(store, found);
    }
    // Playable but not as a player would expect: reported, and the content passes all the same.
    std::vector<engine::ContentError> warnings;
    // Runs even when errors were found, so one pass shows both. The separate list keeps warnings
    // out of the error count and the exit code.
    CheckTrackEnds(store, warnings);
    for (const engine::ContentError& warning : warnings) {
        errors << "warning: " << warning.ToString() << '\n';
    }
    if (!found.empty()) {
        for (const engine::ContentError& error : found) {
            errors << error.ToString() << '\n';
        }
        errors << found.size() << (found.size() == 1 ? " error" : " errors") << " in " << directory << '\n';
        return 1;
    }
    out << "content OK: " << Count(store.AssetCount(), "asset") << " ("
        << Count(store.TemplateCount(), "template") << "), " << Count(store.SceneCount(), "scene") << " in "
        << directory;
    if (!warnings.empty()) {
        out << ", " << Count(warnings.size(), "warning");
    }
    out << '\n';
    return 0;
}

namespace {

const char* KindName(engine::TypeKind kind) {
    switch (kind) {
    case engine::TypeKind::GameObject:
        return "scene object";
    case engine::TypeKind::Component:
        return "component";
    case engine::TypeKind::Asset:
        return "data asset";
    case engine::TypeKind::Record:
        return "record";
    }
    // Reached only for a kind that no case above names.
    return "type";
}

// A default instance of the type, to show the defaults its declaration's initialisers give.
class DefaultInstance {
public:
    // Two ways to a default value: a record is created through its value type, and any other kind
    // through a probe object, where `_value` is just an address obtained from that object. If
    // neither yields anything, `_value` stays null and callers must check for it.
    DefaultInstance(const engine::TypeInfo& type, const engine::TypeRegistry& types) {
        if (type.Kind() == engine::TypeKind::Record) {
            _record = types.FindValueType(type.CppType());
            _value = _record != nullptr ? _record->create() : nullptr;
        } else if ((_object = type.CreateProbe())) {
            _value = type.InstanceAddress(*_object);
        }
    }
    // Only a record is destroyed here. On the probe path `_record` is still null, and the
    // unique_ptr frees the object that `_value` belongs to.
    ~DefaultInstance() {
        if (_record != nullptr && _value != nullptr) {
            _record->destroy(_value);
        }
    }
    // A copy would hold the same record value and destroy it a second time.
    DefaultInstance(const DefaultInstance&) = delete;
    DefaultInstance& operator=(const DefaultInstance&) = delete;

    const void* Value() const { return _value; }

private:
    std::unique_ptr<engine::Object> _object;
    const engine::ValueType* _record = nullptr;
    void* _value = nullptr;
};

void Describe(const engine::TypeInfo& type, const engine::TypeRegistry& types, std::ostream& out) {
    out << type.Name() << " (" << KindName(type.Kind()) << ", " << type.FullName() << ")\n";
    const DefaultInstance defaults(type, types);
    for (const engine::FieldInfo& field : type.Fields()) {
        out << "    " << field.name << ": " << field.type->name;
        // Without a default instance the field is still listed, with its name and type only.
        if (defaults.Value() != nullptr) {
            out << " = " << engine::DumpValue(*field.type, field.Address(defaults.Value()));
        }
        out << '\n';
    }
    for (const engine::OperationInfo& operation : type.Operations()) {
        out << "    " << operation.name << "("
            << (operation.argument == engine::ArgumentKind::None ? std::string() : operation.argumentName)
            << ")\n";
    }
}

} // namespace

int DescribeTypes(const std::string& name, std::ostream& out, std::ostream& errors) {
    Game::RegisterAllTypes();
    const engine::TypeRegistry& types = engine::TypeRegistry::Get();
    // An empty name means no filter: every registered type is described and the result is 0.
    if (!name.empty()) {
        const engine::TypeInfo* type = types.Find(name);
        if (type == nullptr) {
            errors << "no type named \"" << name << "\"\n";
            return 1;
        }
        Describe(*type, types, out);
        return 0;
    }
    for (const engine::TypeInfo* type : types.Types()) {
        Describe(*type, types, out);
    }
    return 0;
}

} // namespace gorvane::tool
