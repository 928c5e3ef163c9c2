/*
 * Turns the JSON text of a content file into a filled data asset or into the flat node and
 * component lists of a template or scene. Parse comes first and yields a document whose type tells
 * the caller which Load method to use. For templates and scenes, AddObject and AddPlacement call
 * each other down the tree and append to the shared _data, while _reader collects references that
 * cannot be looked up yet. Resolve then turns those into patches, and the field rules run last on
 * the finished components. Problems are gathered as errors and loading carries on where it can, so
 * one pass reports many mistakes.
 */
#include "engine/data/detail/ContentLoader.h"

#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"
#include "engine/data/DataAsset.h"
#include "engine/data/ResourceStore.h"
#include "engine/data/Template.h"
#include "engine/data/TypeRegistry.h"
#include "engine/data/detail/Json.h"

#include <algorithm>

namespace engine::detail {

// The type is kept beside the tree once Parse has found it to be a string, so TypeOf needs no
// lookup or check of its own.
struct JsonDocument {
    Json json;
    std::string type;
};

// The temporary owner deletes the document when it leaves scope. This has to be defined where
// JsonDocument is a complete type; a null pointer does nothing.
void JsonDocumentDeleter::operator()(JsonDocument* document) const {
    std::unique_ptr<JsonDocument> owned(document);
}

namespace {

// Builds the document without exceptions (the web build cannot catch them) but keeps the
// library's message, which gives line and column.
class DomParser : public nlohmann::detail::json_sax_dom_parser<Json> {
public:
    // Passing false turns the library's exceptions off, so a syntax error comes back as a false
    // return from the parse.
    explicit DomParser(Json& document) : json_sax_dom_parser(document, false) {}

    // Nesting is bounded here, so that nothing that walks the document later can run out of stack.
    bool start_object(std::size_t size) { return Deeper() && json_sax_dom_parser::start_object(size); }
    // Objects and lists share one depth count, so each end must undo what Deeper added at the
    // matching start. Without this, many siblings side by side would count as deep nesting.
    bool end_object() {
        --_depth;
        return json_sax_dom_parser::end_object();
    }
    bool start_array(std::size_t size) { return Deeper() && json_sax_dom_parser::start_array(size); }
    bool end_array() {
        --_depth;
        return json_sax_dom_parser::end_array();
    }

    template <class Exception>
    bool parse_error(std::size_t position, const std::string& token, const Exception& exception) {
        std::string text = exception.what();
        const size_t prefix = text.find("] ");
        message = prefix == std::string::npos ? text : text.substr(prefix + 2);
        return json_sax_dom_parser::parse_error(position, token, exception);
    }

    // Empty until something fails. Parse treats any text here as a failure and shows it to the
    // author.
    std::string message;

private:
    // Counts the level being entered and refuses it once the limit is passed; a depth of exactly
    // MaxNesting is still accepted. Returning false from a start handler makes the library stop
    // parsing at once, so the deeper levels are never built.
    bool Deeper() {
        if (++_depth <= ContentLoader::MaxNesting) {
            return true;
        }
        message =
            "the text nests deeper than " + std::to_string(ContentLoader::MaxNesting) + " objects and lists";
        return false;
    }

    int _depth = 0;
};

// An empty parent adds no leading slash: "" and "Gate" give "Gate", then "Gate" and "Door" give
// "Gate/Door".
std::string JoinPath(const std::string& parent, const std::string& name) {
    return parent.empty() ? name : parent + "/" + name;
}

} // namespace

// The reader receives the same error list, so mistakes inside field values appear among the
// structural ones in the order they are met.
ContentLoader::ContentLoader(ResourceStore& store, TypeRegistry& registry, std::vector<ContentError>& errors)
    : _store(store), _registry(registry), _errors(errors), _reader(store, registry, errors) {}

// The file name comes from _file, which is why each public loading step sets it before doing
// anything that can fail.
void ContentLoader::Error(const std::string& object, const std::string& field, std::string message) {
    _errors.push_back({_file, object, field, std::move(message)});
}

// Returns null after reporting one error, or a document whose root is an object with a string
// "type". The Load methods depend on that guarantee and do not test the root again.
Document ContentLoader::Parse(const std::string& text, const std::string& file) {
    _file = file;
    // make_unique cannot produce the custom deleter that Document uses, so ownership is released
    // from one pointer and handed straight to the other.
    Document document(std::make_unique<JsonDocument>().release());
    DomParser parser(document->json);
    // The two flags make the parse strict, so text after the closing brace is an error, and let it
    // skip comments in the content file.
    const bool parsed = Json::sax_parse(text, &parser, Json::input_format_t::json, true, true);
    // The message is tested as well as the result, so a recorded problem rejects the file
    // whichever way it was signalled.
    if (!parsed || !parser.message.empty()) {
        Error("", "",
              "malformed JSON: " + (parser.message.empty() ? std::string("cannot be read") : parser.message));
        return nullptr;
    }
    const Json& json = document->json;
    if (!json.is_object()) {
        Error("", "", "a content file holds one JSON object, found " + DescribeJson(json));
        return nullptr;
    }
    const auto type = json.find("type");
    if (type == json.end() || !type->is_string()) {
        Error("", "", "the file names no \"type\" (an asset type, \"Template\" or \"Scene\")");
        return nullptr;
    }
    document->type = type->get<std::string>();
    return document;
}

const std::string& ContentLoader::TypeOf(const JsonDocument& document) {
    return document.type;
}

// An unknown key is reported but does not stop loading, so a misspelling such as "postion" is
// named together with the keys allowed there instead of being silently ignored. The caller must
// already know that json is an object.
void ContentLoader::CheckKeys(const Json& json, const std::string& path,
                              std::initializer_list<const char*> keys) {
    for (auto it = json.begin(); it != json.end(); ++it) {
        const bool known =
            std::any_of(keys.begin(), keys.end(), [&it](const char* key) { return it.key() == key; });
        if (!known) {
            std::string list;
            for (const char* key : keys) {
                list += list.empty() ? key : std::string(", ") + key;
            }
            Error(path, it.key(), "unknown key (expected one of " + list + ")");
        }
    }
}

// Fills the asset in place, so fields that the file leaves out keep the values the asset already
// has. Errors do not undo the fields read before them.
void ContentLoader::LoadAsset(const JsonDocument& document, const std::string& file, const TypeInfo& type,
                              DataAsset& asset) {
    _file = file;
    const Json& json = document.json;
    CheckKeys(json, asset.Name(), {"type", "fields"});
    _reader.SetLocation(file, asset.Name(), "", -1, 0, false);
    const auto fields = json.find("fields");
    if (fields != json.end()) {
        _reader.ReadFields(*fields, type, type.InstanceAddress(asset));
    }
    // An asset has no object tree to search, so there are no resolved references to hand over and
    // the entries are bound against an empty list.
    _reader.BindEntries({});
    std::vector<std::pair<std::string, std::string>> problems;
    // The rules run after all fields are read and even when "fields" is absent, so a value left at
    // its default is checked too.
    type.CheckFields(type.InstanceAddress(asset), problems);
    for (auto& [field, problem] : problems) {
        Error(asset.Name(), field, std::move(problem));
    }
}

// Expects an empty out: node indices are taken from the list's size, and the file root is passed
// on as 0 before that node exists. If the root is missing or cannot be added, out gains no root,
// and a placement of a template without nodes is then quietly dropped.
void ContentLoader::LoadTemplate(const JsonDocument& document, const std::string& file,
                                 const std::string& name, TemplateData& out) {
    _file = file;
    _data = &out;
    const Json& json = document.json;
    CheckKeys(json, name, {"type", "root"});
    const auto root = json.find("root");
    if (root == json.end() || !root->is_object()) {
        Error(name, "", "a template needs a \"root\" object");
        return;
    }
    // The root takes the template's own name unless the file gives one. File root 0 makes
    // reference paths start below the root, with "." for the root itself.
    const int node = AddObject(*root, -1, "", 0, name);
    if (node >= 0) {
        out.roots.push_back(static_cast<uint32_t>(node));
    }
    // References are looked up only when the whole tree exists, so a field may point at an object
    // that appears later in the file.
    Resolve();
    CheckComponentFields();
    out.CountChildren();
}

// Works like LoadTemplate but with several roots. The file root is -1, because no single object
// stands above the others, so reference paths begin with the name of a root object.
void ContentLoader::LoadScene(const JsonDocument& document, const std::string& file, const std::string& name,
                              TemplateData& out) {
    _file = file;
    _data = &out;
    const Json& json = document.json;
    CheckKeys(json, name, {"type", "objects"});
    const auto objects = json.find("objects");
    if (objects == json.end() || !objects->is_array()) {
        Error(name, "", "a scene needs an \"objects\" list");
        return;
    }
    for (const Json& object : *objects) {
        const int node = AddObject(object, -1, "", -1, "GameObject");
        // An object that failed has already been reported; it is skipped and the remaining roots
        // still load.
        if (node >= 0) {
            out.roots.push_back(static_cast<uint32_t>(node));
        }
    }
    Resolve();
    CheckComponentFields();
    out.CountChildren();
}

// Runs each field rule on the value the component will end up with: the assigned one if there is
// one, otherwise the type's default. It covers components copied from placed templates too, so an
// override that breaks a rule is reported in the file that made it.
void ContentLoader::CheckComponentFields() {
    // Defaults come from one probe instance per checked type.
    std::vector<std::pair<const TypeInfo*, std::unique_ptr<Object>>> probes;
    for (const TemplateComponent& component : _data->components) {
        const TypeInfo& type = *component.type;
        for (const FieldCheck& check : type.Checks()) {
            const void* value = nullptr;
            for (const FieldAssignment& assignment : component.fields) {
                if (assignment.field == check.field) {
                    value = assignment.value.Data();
                }
            }
            if (value == nullptr) {
                // Probes are shared by type: forty components of one type that leave a checked
                // field unset create a single probe between them.
                auto probe = std::find_if(probes.begin(), probes.end(),
                                          [&type](const auto& entry) { return entry.first == &type; });
                if (probe == probes.end()) {
                    probes.emplace_back(&type, type.CreateProbe());
                    // The iterator is taken again because emplace_back may have moved the vector's
                    // storage.
                    probe = probes.end() - 1;
                }
                // A type that yields no probe has no default to look at, so the rule is skipped.
                // The null stays in the list, which keeps CreateProbe from being called again for
                // that type.
                if (probe->second == nullptr) {
                    continue;
                }
                value = type.Fields()[check.field].Address(type.InstanceAddress(*probe->second));
            }
            std::string problem = check.rule(value);
            if (!problem.empty()) {
                Error(_data->PathOf(static_cast<int>(component.node)),
                      type.Name() + "." + type.Fields()[check.field].name, std::move(problem));
            }
        }
    }
}

// Adds an object with everything below it and returns its node index, or -1 after reporting why it
// was not added. Objects naming a template are handed to AddPlacement. A parent is stored before
// its children, so its index is lower than theirs.
int ContentLoader::AddObject(const Json& json, int parent, const std::string& parentPath, int fileRoot,
                             const std::string& defaultName) {
    if (!json.is_object()) {
        Error(parentPath, "", "expected an object, found " + DescribeJson(json));
        return -1;
    }
    if (json.contains("template")) {
        return AddPlacement(json, parent, parentPath, fileRoot);
    }
    // Tested before adding, so the list can reach MaxObjects but not pass it. The children of a
    // refused object are not visited.
    if (_data->nodes.size() >= MaxObjects) {
        Error(parentPath, "children",
              "one instance holds at most " + std::to_string(MaxObjects) + " objects");
        return -1;
    }
    // The list's size before the push is the new node's index: with five nodes present, the object
    // becomes node 5. Indices are passed around instead of references because adding children can
    // reallocate the list.
    const int node = static_cast<int>(_data->nodes.size());
    TemplateNode added;
    added.name = defaultName;
    added.parent = parent;
    _data->nodes.push_back(std::move(added));
    const auto name = json.find("name");
    // The path uses the authored name before it has been validated, so that errors name the object
    // as the author wrote it.
    const std::string path = JoinPath(
        parentPath, name != json.end() && name->is_string() ? name->get<std::string>() : defaultName);
    CheckKeys(json, path,
              {"name", "active", "tag", "layer", "position", "rotation", "scale", "components", "children"});
    ReadObjectProperties(json, node, path);

    const auto components = json.find("components");
    if (components != json.end()) {
        if (!components->is_array()) {
            Error(path, "components", "expected a list, found " + DescribeJson(*components));
        } else {
            // Components keep their file order. That matters because a reference by component type
            // takes the first match in this list.
            for (const Json& component : *components) {
                AddComponent(component, node, path, fileRoot);
            }
        }
    }
    const auto children = json.find("children");
    if (children != json.end()) {
        if (!children->is_array()) {
            Error(path, "children", "expected a list, found " + DescribeJson(*children));
        } else {
            for (const Json& child : *children) {
                // The result is ignored on purpose: a child that fails has been reported, and its
                // siblings are still added.
                AddObject(child, node, path, fileRoot, "GameObject");
            }
        }
    }
    return node;
}

// Serves plain objects, placements and overrides alike. Only keys that are present change the
// node, which is how an override of "position" leaves the rotation from the placed template alone.
// Other keys, such as "components", are passed over here; the callers have already checked for
// unknown ones.
void ContentLoader::ReadObjectProperties(const Json& json, int node, const std::string& path) {
    _reader.SetLocation(_file, path, "", -1, 0, false);
    std::vector<uint32_t> steps;
    for (auto it = json.begin(); it != json.end(); ++it) {
        const std::string& key = it.key();
        const Json& value = *it;
        TemplateNode& target = _data->nodes[static_cast<size_t>(node)];
        if (key == "name") {
            if (!value.is_string() || value.get<std::string>().empty()) {
                Error(path, key, "expected a name, found " + DescribeJson(value));
            } else if (value.get<std::string>().find('/') != std::string::npos ||
                       value.get<std::string>() == ".") {
                Error(path, key, "an object name cannot contain '/' or be \".\": paths would not reach it");
            } else {
                target.name = value.get<std::string>();
            }
        } else if (key == "active") {
            if (!value.is_boolean()) {
                Error(path, key, "expected true or false, found " + DescribeJson(value));
            } else {
                target.active = value.get<bool>();
            }
        } else if (key == "tag") {
            if (!value.is_string()) {
                Error(path, key, "expected a tag name, found " + DescribeJson(value));
            } else {
                target.tag = value.get<std::string>();
            }
        } else if (key == "layer") {
            // The range is tested on 64 bits before narrowing to int. A value like 4294967297
            // would otherwise shrink to 1 and pass as a valid layer.
            if (!value.is_number_integer() || value.get<int64_t>() < 0 || value.get<int64_t>() > 31) {
                Error(path, key, "expected a layer number from 0 to 31, found " + DescribeJson(value));
            } else {
                target.layer = value.get<int>();
            }
        } else if (key == "position" || key == "rotation" || key == "scale") {
            Vector3 vector;
            std::string label = key;
            // The vector is read into a local and stored only on success, so a malformed value
            // leaves the node's earlier position, rotation or scale in place.
            if (_reader.Read(value, _registry.ValueTypeOf<Vector3>(), &vector, steps, label)) {
                TemplateNode& placed = _data->nodes[static_cast<size_t>(node)];
                if (key == "position") {
                    placed.position = vector;
                } else if (key == "rotation") {
                    // Rotation is authored as three Euler angles but stored as a quaternion.
                    placed.rotation = Quaternion::Euler(vector);
                } else {
                    placed.scale = vector;
                }
            }
        }
    }
}

// Each early return reports an error and leaves the component list as it was, so a bad entry does
// not shift the slots of later ones.
void ContentLoader::AddComponent(const Json& json, int node, const std::string& path, int fileRoot) {
    if (!json.is_object()) {
        Error(path, "components",
              "expected a component { \"type\", \"fields\" }, found " + DescribeJson(json));
        return;
    }
    CheckKeys(json, path, {"type", "enabled", "fields"});
    const auto typeName = json.find("type");
    if (typeName == json.end() || !typeName->is_string()) {
        Error(path, "components", "a component needs a \"type\"");
        return;
    }
    const std::string name = typeName->get<std::string>();
    const TypeInfo* type = _registry.Find(name);
    if (type == nullptr) {
        Error(path, name, "unknown component type \"" + name + "\"");
        return;
    }
    // Tested before the kind, so that the author is told which keys to use for the transform.
    if (type == &_registry.TransformType()) {
        Error(path, name,
              "every object has its transform: set \"position\", \"rotation\" and \"scale\" instead");
        return;
    }
    if (type->Kind() != TypeKind::Component) {
        Error(path, name, "\"" + name + "\" is not a component type");
        return;
    }
    const uint32_t slot = static_cast<uint32_t>(_data->components.size());
    TemplateComponent component;
    component.type = type;
    component.node = static_cast<uint32_t>(node);
    const auto enabled = json.find("enabled");
    if (enabled != json.end()) {
        if (enabled->is_boolean()) {
            component.enabled = enabled->get<bool>();
        } else {
            Error(path, name + ".enabled", "expected true or false, found " + DescribeJson(*enabled));
        }
    }
    // The component goes into the list before its fields are read, because the field code and the
    // pending references find it by slot number.
    _data->components.push_back(std::move(component));
    const auto fields = json.find("fields");
    if (fields != json.end()) {
        ReadComponentFields(*fields, slot, path, fileRoot);
    }
}

// Fills new components and applies overrides to existing ones. The location given to the reader
// carries fileRoot and slot, so a reference found inside a value can later be searched from the
// right root and patched into the right component.
void ContentLoader::ReadComponentFields(const Json& fields, uint32_t slot, const std::string& path,
                                        int fileRoot) {
    const TypeInfo& type = *_data->components[slot].type;
    _reader.SetLocation(_file, path, type.Name(), fileRoot, slot, true);
    if (!fields.is_object()) {
        Error(path, type.Name(), "expected an object of field values, found " + DescribeJson(fields));
        return;
    }
    std::vector<uint32_t> steps;
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        const int index = type.FieldIndex(it.key());
        // An unknown field is reported with the list of valid names, and the other fields are
        // still read.
        if (index < 0) {
            std::string names;
            for (const FieldInfo& field : type.Fields()) {
                names += names.empty() ? field.name : ", " + field.name;
            }
            Error(path, type.Name() + "." + it.key(),
                  "unknown field of " + type.Name() +
                      (names.empty() ? " (it has none)" : " (it has " + names + ")"));
            continue;
        }
        const uint32_t field = static_cast<uint32_t>(index);
        // The old assignment must go before the new value is read. Done afterwards, it would also
        // mark the references that the new value has just added as removed.
        RemoveAssignment(slot, field);
        const FieldInfo& info = type.Fields()[field];
        // The box is kept even when part of the value is wrong: the rest still applies and pending
        // references into it stay valid.
        BoxedValue value(*info.type);
        // Steps lead from the component to the place of a value and begin with the field index;
        // field 2 starts as {2}. RemoveAssignment relies on that first step to tell which field a
        // reference belongs to.
        steps.assign(1, field);
        std::string label = it.key();
        _reader.SetField(&info);
        _reader.Read(*it, *info.type, value.Data(), steps, label);
        _reader.SetField(nullptr);
        _data->components[slot].fields.push_back({field, std::move(value)});
    }
}

// Forgets all traces of an earlier value of one field, so that the last assignment wins
// completely. Three places can hold them: the boxed value, patches copied from a placed template,
// and references or entries from this file that still wait for Resolve.
void ContentLoader::RemoveAssignment(uint32_t slot, uint32_t field) {
    TemplateComponent& component = _data->components[slot];
    auto& fields = component.fields;
    fields.erase(
        std::remove_if(fields.begin(), fields.end(),
                       [field](const FieldAssignment& assignment) { return assignment.field == field; }),
        fields.end());
    // At this point patches come only from placed templates, where they were resolved already.
    // Left in, an old patch would still point the overridden field at its former target.
    auto& patches = component.patches;
    patches.erase(
        std::remove_if(patches.begin(), patches.end(),
                       [field](const ReferencePatch& patch) { return patch.steps.front() == field; }),
        patches.end());
    // References are flagged and not erased because Resolve matches its results to them by
    // position, and erasing one would shift those after it.
    for (PendingReference& reference : _reader.References()) {
        if (reference.component == slot && reference.steps.front() == field) {
            reference.removed = true;
        }
    }
    for (PendingEntry& entry : _reader.Entries()) {
        if (entry.component == slot && entry.fieldIndex == field) {
            entry.removed = true;
        }
    }
}

// Copies an already loaded template into this tree and then adjusts the copy: first the root's
// properties, then overrides, then extra components and children. Returns the index of the copied
// root, or -1 with nothing added. The "template" key must exist, which AddObject has checked.
int ContentLoader::AddPlacement(const Json& json, int parent, const std::string& parentPath, int fileRoot) {
    const Json& templateName = json["template"];
    // This path serves errors raised before the nested data is known. It falls back from the given
    // name to the template's name, and to "?" if that is not a string.
    const std::string where =
        JoinPath(parentPath, json.contains("name") && json["name"].is_string()
                                 ? json["name"].get<std::string>()
                                 : std::string(templateName.is_string() ? templateName.get<std::string>()
                                                                        : std::string("?")));
    CheckKeys(json, where,
              {"template", "name", "active", "tag", "layer", "position", "rotation", "scale", "overrides",
               "components", "children"});
    if (!templateName.is_string()) {
        Error(where, "template", "expected a template name, found " + DescribeJson(templateName));
        return -1;
    }
    std::string problem;
    DataAsset* asset = _store.Resolve(templateName.get<std::string>(), problem);
    auto* placed = dynamic_cast<Template*>(asset);
    // A failed lookup also makes the cast null, so the missing asset is tested first to give the
    // lookup's own explanation and not the one about a wrong asset type.
    if (asset == nullptr) {
        Error(where, "template", problem);
        return -1;
    }
    if (placed == nullptr) {
        Error(where, "template",
              "the asset \"" + asset->Name() + "\" is a " + std::string(asset->TypeName()) +
                  ", not a template");
        return -1;
    }
    // A template is unresolved while its own file is still loading, so meeting one here means that
    // the chain of placements has led back to it.
    if (!placed->IsResolved()) {
        Error(where, "template",
              "the template \"" + placed->Name() + "\" places itself, directly or through others");
        return -1;
    }
    const TemplateData& nested = placed->Data();
    if (nested.nodes.empty()) {
        return -1; // its own errors are reported with its file
    }
    // Both totals are tested before anything is copied, so a refused placement leaves no partial
    // instance behind.
    if (_data->nodes.size() + nested.nodes.size() > MaxObjects ||
        _data->components.size() + nested.components.size() > MaxComponents) {
        Error(where, "template",
              "placing \"" + placed->Name() + "\" (" + std::to_string(nested.nodes.size()) +
                  " objects) would make one instance of more than " + std::to_string(MaxObjects) +
                  " objects or " + std::to_string(MaxComponents) + " components");
        return -1;
    }

    // Copy the nested instance in, shifted to its place in this tree.
    const int base = static_cast<int>(_data->nodes.size());
    const int32_t componentBase = static_cast<int32_t>(_data->components.size());
    // Parent indices are shifted by the number of nodes already present. With base 10, a nested
    // parent of 2 becomes 12, while a nested root, whose parent is negative, is attached to the
    // object that holds the placement.
    for (const TemplateNode& node : nested.nodes) {
        TemplateNode copy = node;
        copy.parent = node.parent < 0 ? parent : node.parent + base;
        _data->nodes.push_back(std::move(copy));
    }
    for (const TemplateComponent& component : nested.components) {
        TemplateComponent copy = component;
        copy.node += static_cast<uint32_t>(base);
        // Patch targets are indices within the nested instance and need the same shift. With 7
        // components already present, target component 3 becomes 10; negative values stand for
        // something other than a slot, such as the object itself, and must stay unchanged.
        for (ReferencePatch& patch : copy.patches) {
            patch.target.node += static_cast<uint32_t>(base);
            if (patch.target.component >= 0) {
                patch.target.component += componentBase;
            }
        }
        _data->components.push_back(std::move(copy));
    }

    // Without a name in the placement, the copied root keeps the name it has in its own template,
    // so later errors use that name and not the template's asset name.
    const std::string rootPath = JoinPath(parentPath, json.contains("name") && json["name"].is_string()
                                                          ? json["name"].get<std::string>()
                                                          : _data->nodes[static_cast<size_t>(base)].name);
    ReadObjectProperties(json, base, rootPath);

    const auto overrides = json.find("overrides");
    if (overrides != json.end()) {
        if (!overrides->is_array()) {
            Error(rootPath, "overrides", "expected a list, found " + DescribeJson(*overrides));
        } else {
            // Overrides come before the extra components and children, so they can reach only what
            // the template brought. They run in list order, and a later one sees the changes of
            // those before it.
            for (const Json& entry : *overrides) {
                ApplyOverride(entry, base, fileRoot);
            }
        }
    }
    const auto components = json.find("components");
    if (components != json.end() && components->is_array()) {
        // Added components come after the copied ones, so a reference by type still finds the
        // template's own component first.
        for (const Json& component : *components) {
            AddComponent(component, base, rootPath, fileRoot);
        }
    }
    const auto children = json.find("children");
    if (children != json.end() && children->is_array()) {
        for (const Json& child : *children) {
            AddObject(child, base, rootPath, fileRoot, "GameObject");
        }
    }
    return base;
}

// Changes one object of the placed instance and, if a component is named, fields of that
// component. Object properties may be combined with component fields in a single override.
void ContentLoader::ApplyOverride(const Json& json, int instanceRoot, int fileRoot) {
    const std::string rootPath = _data->PathOf(instanceRoot);
    if (!json.is_object()) {
        Error(rootPath, "overrides", "expected an override { \"path\", ... }, found " + DescribeJson(json));
        return;
    }
    CheckKeys(
        json, rootPath,
        {"path", "name", "active", "tag", "layer", "position", "rotation", "scale", "component", "fields"});
    const auto path = json.find("path");
    if (path == json.end() || !path->is_string()) {
        Error(rootPath, "overrides",
              "an override needs a \"path\" inside the placed template (\".\" for its root)");
        return;
    }
    // The override's path is searched from the placed root, unlike references inside its field
    // values, which start from the root of the file being loaded.
    const int node = _data->FindNode(instanceRoot, path->get<std::string>());
    if (node < 0) {
        Error(rootPath, "overrides",
              "the placed template has no object at \"" + path->get<std::string>() + "\"");
        return;
    }
    ReadObjectProperties(json, node, _data->PathOf(node));
    // The path is built again because the override may just have renamed the object.
    const std::string nodePath = _data->PathOf(node);

    const auto component = json.find("component");
    const auto fields = json.find("fields");
    if (component == json.end()) {
        if (fields != json.end()) {
            Error(nodePath, "fields", "an override of fields names its \"component\"");
        }
        return;
    }
    if (!component->is_string()) {
        Error(nodePath, "component", "expected a component type name, found " + DescribeJson(*component));
        return;
    }
    const TypeInfo* type = _registry.Find(component->get<std::string>());
    int slot = -1;
    // Takes the first component of exactly this type on the object. An unknown type skips the
    // loop, so both failures arrive at the test below with slot still -1.
    for (size_t i = 0; type != nullptr && i < _data->components.size(); ++i) {
        if (_data->components[i].node == static_cast<uint32_t>(node) && _data->components[i].type == type) {
            slot = static_cast<int>(i);
            break;
        }
    }
    if (slot < 0) {
        Error(nodePath, component->get<std::string>(),
              type == nullptr ? "unknown component type \"" + component->get<std::string>() + "\""
                              : "the object has no " + type->Name() + " to override");
        return;
    }
    if (fields != json.end()) {
        // Passing this file's root lets an overridden reference point at objects outside the
        // placed template.
        ReadComponentFields(*fields, static_cast<uint32_t>(slot), nodePath, fileRoot);
    }
}

// Looks up each pending reference in the finished tree and records a patch on the component that
// holds it. A failure is reported and that reference alone is dropped.
void ContentLoader::Resolve() {
    std::vector<PendingReference>& references = _reader.References();
    // Results are kept at the same positions as the references. Removed and failed ones keep a
    // default entry, so the positions still agree when the entries are bound.
    std::vector<ResolvedReference> resolved(references.size());
    for (size_t i = 0; i < references.size(); ++i) {
        const PendingReference& reference = references[i];
        if (reference.removed) {
            continue;
        }
        const int node = _data->FindNode(reference.fileRoot, reference.path);
        if (node < 0) {
            Error(reference.object, reference.field,
                  "no object at \"" + reference.path + "\"" +
                      (reference.fileRoot < 0 ? " (a path starts with the name of a root object)"
                                              : " (a path starts below the root; \".\" is the root)"));
            continue;
        }
        ResolvedReference result;
        result.target.node = static_cast<uint32_t>(node);
        const TypeInfo* wanted = nullptr;
        // A reference with a declared type is matched by that type; one without is matched by its
        // component name.
        if (reference.type != nullptr) {
            if (reference.type->kind == ValueKind::ObjectRef) {
                result.target.component = LocalTarget::ObjectTarget;
                result.type = &_registry.GameObjectType();
            } else if (reference.type->kind == ValueKind::TransformRef) {
                result.target.component = LocalTarget::TransformTarget;
                result.type = &_registry.TransformType();
            } else {
                // The first component that passes the type test wins. IsA asks whether the
                // reference would accept it, so a component of a derived class can satisfy a
                // reference to its base.
                for (size_t c = 0; c < _data->components.size(); ++c) {
                    const TemplateComponent& component = _data->components[c];
                    if (component.node == result.target.node &&
                        _registry.IsA(*component.type, reference.type->accepts, *reference.type->target)) {
                        result.target.component = static_cast<int32_t>(c);
                        result.type = component.type;
                        break;
                    }
                }
                if (result.type == nullptr) {
                    Error(reference.object, reference.field,
                          "\"" + reference.path + "\" has no " + reference.type->name.substr(13));
                    continue;
                }
            }
        } else if (reference.componentName.empty()) {
            // With neither a declared type nor a component name, the reference means the object
            // itself.
            result.target.component = LocalTarget::ObjectTarget;
            result.type = &_registry.GameObjectType();
        } else if ((wanted = _registry.Find(reference.componentName)) == nullptr) {
            Error(reference.object, reference.field,
                  "unknown component type \"" + reference.componentName + "\"");
            continue;
        } else if (wanted == &_registry.TransformType()) {
            // The transform is not in the component list, since AddComponent refuses it, so it has
            // a target value of its own and is not searched for.
            result.target.component = LocalTarget::TransformTarget;
            result.type = wanted;
        } else {
            for (size_t c = 0; c < _data->components.size(); ++c) {
                // A component asked for by name must have exactly that type, in contrast to the
                // wider test for typed references above.
                if (_data->components[c].node == result.target.node && _data->components[c].type == wanted) {
                    result.target.component = static_cast<int32_t>(c);
                    result.type = wanted;
                    break;
                }
            }
            if (result.type == nullptr) {
                Error(reference.object, reference.field,
                      "\"" + reference.path + "\" has no " + wanted->Name());
                continue;
            }
        }
        result.found = true;
        resolved[i] = result;
        // The patch stores indices and not pointers, which is what lets AddPlacement shift it when
        // this template is placed inside another.
        _data->components[reference.component].patches.push_back({reference.steps, result.target});
    }
    // Entries are bound while the positions in resolved still match the references. The list is
    // cleared afterwards, so that the next document does not resolve these again.
    _reader.BindEntries(resolved);
    references.clear();
}

} // namespace engine::detail
