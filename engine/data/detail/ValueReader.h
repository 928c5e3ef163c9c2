#pragma once

#include "engine/data/ContentError.h"
#include "engine/data/TypeInfo.h"
#include "engine/data/ValueType.h"
#include "engine/data/detail/JsonValues.h"
#include "engine/data/detail/TemplateData.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class DataAsset;
class ResourceStore;
class ResponseListBase;
class TypeRegistry;
} // namespace engine

namespace engine::detail {

using Json = nlohmann::json;

// A reference by path to an object of the template or scene being loaded, resolved once the
// whole tree is known.
struct PendingReference {
    uint32_t component = 0; // the component slot being read
    std::vector<uint32_t> steps;
    std::string path;
    std::string componentName; // response targets and object arguments: a component type, or the object
    const ValueType* type =
        nullptr;       // field references: the Ref type; null for response targets and arguments
    int fileRoot = -1; // where the path starts (-1: the roots of a scene)
    std::string object;
    std::string field;
    bool removed = false; // overridden later
};

// The outcome of resolving a PendingReference.
struct ResolvedReference {
    bool found = false;
    LocalTarget target;
    const TypeInfo* type = nullptr;
};

// A response entry whose operation is chosen once the type of its target is known.
struct PendingEntry {
    ResponseListBase* list = nullptr;
    size_t index = 0;
    const nlohmann::json* json = nullptr;
    const ValueType* listType = nullptr;
    const TypeInfo* assetTargetType = nullptr; // for an asset target
    int targetReference = -1;                  // for a target inside the template
    int argumentReference = -1;                // for an object argument inside the template
    uint32_t component = 0;
    uint32_t fieldIndex = 0; // the component field holding the list
    std::string object;
    std::string field;
    bool removed = false;
};

// Reads authored JSON values into reflected fields, recording errors that name file, object and
// field. References to assets are resolved at once; references inside a template or scene are
// recorded for the loader to resolve.
class ValueReader {
public:
    ValueReader(ResourceStore& store, TypeRegistry& registry, std::vector<ContentError>& errors);

    // Where the values being read come from. Without `allowLocal`, paths are refused (data assets).
    void SetLocation(std::string file, std::string object, std::string fieldPrefix, int fileRoot,
                     uint32_t component, bool allowLocal);
    // Reads `value` into `address`; `steps` leads from the component to it. False on an error;
    // the value then keeps what it had.
    bool Read(const nlohmann::json& value, const ValueType& type, void* address, std::vector<uint32_t>& steps,
              std::string& label);
    // The declared field whose value the next Read reads, for its limits; null for none.
    void SetField(const FieldInfo* field) { _field = field; }
    // Reads an object of field values into an instance (data assets, records).
    void ReadFields(const nlohmann::json& fields, const TypeInfo& type, void* instance);
    // Chooses and binds the operation of every pending entry.
    void BindEntries(const std::vector<ResolvedReference>& resolved);

    void Error(const std::string& field, std::string message);
    void ErrorAt(const std::string& object, const std::string& field, std::string message);

    std::vector<PendingReference>& References() { return _references; }
    std::vector<PendingEntry>& Entries() { return _entries; }
    TypeRegistry& Registry() { return _registry; }
    const std::string& File() const { return _file; }

private:
    // Reads the response-list fields, with this reader's location and pending lists.
    friend class ResponseCallReader;

    bool Expected(const std::string& label, const char* what, const nlohmann::json& value);
    bool ReadReference(const nlohmann::json& value, const ValueType& type, void* address,
                       const std::vector<uint32_t>& steps, const std::string& label);
    bool ReadAssetReference(const nlohmann::json& value, const ValueType& type, void* address,
                            const std::string& label);
    bool ReadCurve(const nlohmann::json& value, void* address, const std::string& label);
    std::string FieldLabel(const std::string& label) const;
    // The store lets only this reader resolve asset names while content loads.
    DataAsset* ResolveAsset(const std::string& name, std::string& problem);
    bool WithinLimits(const std::string& label, const float* numbers, size_t count);

    ResourceStore& _store;
    TypeRegistry& _registry;
    std::vector<ContentError>& _errors;
    std::string _file;
    std::string _object;
    std::string _fieldPrefix;
    int _fileRoot = -1;
    uint32_t _component = 0;
    bool _allowLocal = false;
    const FieldInfo* _field = nullptr;
    std::vector<PendingReference> _references;
    std::vector<PendingEntry> _entries;
};

} // namespace engine::detail
