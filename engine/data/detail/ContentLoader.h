#pragma once

#include "engine/data/ContentError.h"
#include "engine/data/detail/TemplateData.h"
#include "engine/data/detail/ValueReader.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class DataAsset;
class ResourceStore;
class TypeInfo;
class TypeRegistry;
} // namespace engine

namespace engine::detail {

struct JsonDocument;
struct JsonDocumentDeleter {
    void operator()(JsonDocument* document) const;
};
using Document = std::unique_ptr<JsonDocument, JsonDocumentDeleter>;

// Turns one content file into a loaded data asset, or into the pre-resolved form of a template
// or scene: placed templates expanded, overrides applied, references resolved to objects of the
// instance, response entries bound to operations.
class ContentLoader {
public:
    // Limits that keep hostile or broken content from exhausting the stack or the memory: how
    // deep a file's JSON may nest, and how large one instance of a template or scene may grow.
    static constexpr int MaxNesting = 256;
    static constexpr size_t MaxObjects = 65536;
    static constexpr size_t MaxComponents = 262144;

    ContentLoader(ResourceStore& store, TypeRegistry& registry, std::vector<ContentError>& errors);

    // Null, with an error, for text that is not a JSON object with a string "type".
    Document Parse(const std::string& text, const std::string& file);
    static const std::string& TypeOf(const JsonDocument& document);

    void LoadAsset(const JsonDocument& document, const std::string& file, const TypeInfo& type,
                   DataAsset& asset);
    void LoadTemplate(const JsonDocument& document, const std::string& file, const std::string& name,
                      TemplateData& out);
    void LoadScene(const JsonDocument& document, const std::string& file, const std::string& name,
                   TemplateData& out);

private:
    int AddObject(const Json& json, int parent, const std::string& parentPath, int fileRoot,
                  const std::string& defaultName);
    int AddPlacement(const Json& json, int parent, const std::string& parentPath, int fileRoot);
    void AddComponent(const Json& json, int node, const std::string& path, int fileRoot);
    void ReadComponentFields(const Json& fields, uint32_t slot, const std::string& path, int fileRoot);
    void ReadObjectProperties(const Json& json, int node, const std::string& path);
    void ApplyOverride(const Json& json, int instanceRoot, int fileRoot);
    void RemoveAssignment(uint32_t slot, uint32_t field);
    void Resolve();
    // Runs the field rules of every component: on its authored value, or its type's default.
    void CheckComponentFields();
    void CheckKeys(const Json& json, const std::string& path, std::initializer_list<const char*> keys);
    void Error(const std::string& object, const std::string& field, std::string message);

    ResourceStore& _store;
    TypeRegistry& _registry;
    std::vector<ContentError>& _errors;
    ValueReader _reader;
    std::string _file;
    TemplateData* _data = nullptr;
};

} // namespace engine::detail
