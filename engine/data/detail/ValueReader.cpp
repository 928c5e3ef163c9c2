#include "engine/data/detail/ValueReader.h"

#include "engine/core/AnimationCurve.h"
#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/data/ResourceStore.h"
#include "engine/data/ResponseList.h"
#include "engine/data/TypeRegistry.h"
#include "engine/data/detail/Json.h"

#include <cmath>
#include <limits>

namespace engine::detail {

namespace {

bool ReadInteger(const Json& value, int64_t& out) {
    if (value.is_number_integer()) {
        out = value.get<int64_t>();
        return true;
    }
    if (value.is_number_float()) {
        const double number = value.get<double>();
        if (std::floor(number) == number && std::fabs(number) < 9.0e15) {
            out = static_cast<int64_t>(number);
            return true;
        }
    }
    return false;
}

// A limit or a refused number as a person writes it: 100000, 0.05, -3.5.
std::string DumpNumber(double number) {
    if (std::isfinite(number) && std::floor(number) == number && std::fabs(number) < 1.0e15) {
        return std::to_string(static_cast<int64_t>(number));
    }
    return Json(number).dump();
}

bool ReadFloat(const Json& value, float& out) {
    if (!value.is_number()) {
        return false;
    }
    const double number = value.get<double>();
    if (!std::isfinite(number) ||
        std::fabs(number) > static_cast<double>(std::numeric_limits<float>::max())) {
        return false;
    }
    out = static_cast<float>(number);
    return true;
}

// [x, y, z] or { "x": .., "y": .., "z": .. }: exactly `count` numbers.
bool ReadFloats(const Json& value, const char* const* names, size_t count, float* out) {
    if (value.is_array()) {
        if (value.size() != count) {
            return false;
        }
        for (size_t i = 0; i < count; ++i) {
            if (!ReadFloat(value[i], out[i])) {
                return false;
            }
        }
        return true;
    }
    if (value.is_object()) {
        if (value.size() != count) {
            return false;
        }
        for (size_t i = 0; i < count; ++i) {
            const auto found = value.find(names[i]);
            if (found == value.end() || !ReadFloat(*found, out[i])) {
                return false;
            }
        }
        return true;
    }
    return false;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// "#RRGGBB" or "#RRGGBBAA".
bool ReadHexColor(const std::string& text, Color& out) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') {
        return false;
    }
    int bytes[4] = {0, 0, 0, 255};
    for (size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        const int high = HexDigit(text[1 + i * 2]);
        const int low = HexDigit(text[2 + i * 2]);
        if (high < 0 || low < 0) {
            return false;
        }
        bytes[i] = high * 16 + low;
    }
    out = Color::FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
    return true;
}

bool ReadColor(const Json& value, Color& out) {
    if (value.is_string()) {
        return ReadHexColor(value.get<std::string>(), out);
    }
    float channels[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    static const char* const names[] = {"r", "g", "b", "a"};
    const size_t count = value.is_array() || value.is_object() ? value.size() : 0;
    if (count == 3 && value.is_object() && value.contains("a")) {
        return false;
    }
    if ((count != 3 && count != 4) || !ReadFloats(value, names, count, channels)) {
        return false;
    }
    out = Color(channels[0], channels[1], channels[2], channels[3]);
    return true;
}

// A tangent may be written "Infinity" or "-Infinity": the segment then holds its left value.
bool ReadTangent(const Json& value, float& out) {
    if (value.is_string()) {
        const std::string text = value.get<std::string>();
        if (text == "Infinity" || text == "-Infinity") {
            out = text[0] == '-' ? -std::numeric_limits<float>::infinity()
                                 : std::numeric_limits<float>::infinity();
            return true;
        }
        return false;
    }
    return ReadFloat(value, out);
}

bool ReadKey(const Json& value, Keyframe& key) {
    if (value.is_array()) {
        if (value.size() != 2 && value.size() != 4) {
            return false;
        }
        if (!ReadFloat(value[0], key.time) || !ReadFloat(value[1], key.value)) {
            return false;
        }
        return value.size() == 2 ||
               (ReadTangent(value[2], key.inTangent) && ReadTangent(value[3], key.outTangent));
    }
    if (!value.is_object()) {
        return false;
    }
    for (auto it = value.begin(); it != value.end(); ++it) {
        const std::string& name = it.key();
        const bool ok = name == "time"         ? ReadFloat(*it, key.time)
                        : name == "value"      ? ReadFloat(*it, key.value)
                        : name == "inTangent"  ? ReadTangent(*it, key.inTangent)
                        : name == "outTangent" ? ReadTangent(*it, key.outTangent)
                                               : false;
        if (!ok) {
            return false;
        }
    }
    return value.contains("time") && value.contains("value");
}

std::string Join(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) {
        text += text.empty() ? name : ", " + name;
    }
    return text;
}

std::string EnumNames(const EnumInfo& info) {
    std::vector<std::string> names;
    for (const auto& value : info.values) {
        names.push_back(value.first);
    }
    return Join(names);
}

} // namespace

std::string DescribeJson(const Json& value) {
    switch (value.type()) {
    case Json::value_t::null:
        return "null";
    case Json::value_t::boolean:
        return value.get<bool>() ? "true" : "false";
    case Json::value_t::string:
        return "the text \"" + value.get<std::string>() + "\"";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float:
        return "the number " + value.dump();
    case Json::value_t::object:
        return "an object";
    case Json::value_t::array:
        return "a list of " + std::to_string(value.size());
    default:
        return "a value";
    }
}

ValueReader::ValueReader(ResourceStore& store, TypeRegistry& registry, std::vector<ContentError>& errors)
    : _store(store), _registry(registry), _errors(errors) {}

void ValueReader::SetLocation(std::string file, std::string object, std::string fieldPrefix, int fileRoot,
                              uint32_t component, bool allowLocal) {
    _file = std::move(file);
    _object = std::move(object);
    _fieldPrefix = std::move(fieldPrefix);
    _fileRoot = fileRoot;
    _component = component;
    _allowLocal = allowLocal;
}

std::string ValueReader::FieldLabel(const std::string& label) const {
    if (_fieldPrefix.empty()) {
        return label;
    }
    return label.empty() ? _fieldPrefix : _fieldPrefix + "." + label;
}

void ValueReader::Error(const std::string& field, std::string message) {
    _errors.push_back({_file, _object, field, std::move(message)});
}

void ValueReader::ErrorAt(const std::string& object, const std::string& field, std::string message) {
    _errors.push_back({_file, object, field, std::move(message)});
}

bool ValueReader::Expected(const std::string& label, const char* what, const Json& value) {
    Error(FieldLabel(label), std::string("expected ") + what + ", found " + DescribeJson(value));
    return false;
}

void ValueReader::ReadFields(const Json& fields, const TypeInfo& type, void* instance) {
    if (!fields.is_object()) {
        Error(_fieldPrefix, "expected an object of field values, found " + DescribeJson(fields));
        return;
    }
    std::vector<uint32_t> steps;
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        const int index = type.FieldIndex(it.key());
        std::string label = it.key();
        if (index < 0) {
            std::vector<std::string> names;
            for (const FieldInfo& field : type.Fields()) {
                names.push_back(field.name);
            }
            Error(FieldLabel(label),
                  "unknown field of " + type.Name() +
                      (names.empty() ? " (it has none)" : " (it has " + Join(names) + ")"));
            continue;
        }
        const FieldInfo& field = type.Fields()[static_cast<size_t>(index)];
        steps.assign(1, static_cast<uint32_t>(index));
        _field = &field;
        Read(*it, *field.type, field.Address(instance), steps, label);
        _field = nullptr;
    }
}

bool ValueReader::WithinLimits(const std::string& label, const float* numbers, size_t count) {
    if (_field == nullptr || !_field->limited) {
        return true;
    }
    for (size_t i = 0; i < count; ++i) {
        const double number = static_cast<double>(numbers[i]);
        if (!(number >= _field->minimum && number <= _field->maximum)) {
            Error(FieldLabel(label), "the number " + DumpNumber(number) +
                                         " is outside what the game can use (" + DumpNumber(_field->minimum) +
                                         " to " + DumpNumber(_field->maximum) + ")");
            return false;
        }
    }
    return true;
}

bool ValueReader::Read(const Json& value, const ValueType& type, void* address, std::vector<uint32_t>& steps,
                       std::string& label) {
    switch (type.kind) {
    case ValueKind::Bool:
        if (!value.is_boolean()) {
            return Expected(label, "true or false", value);
        }
        *static_cast<bool*>(address) = value.get<bool>();
        return true;
    case ValueKind::Int: {
        int64_t number = 0;
        if (!ReadInteger(value, number)) {
            return Expected(label, "a whole number", value);
        }
        if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) {
            Error(FieldLabel(label), "the number " + value.dump() + " is out of range");
            return false;
        }
        if (_field != nullptr && _field->limited &&
            !(static_cast<double>(number) >= _field->minimum &&
              static_cast<double>(number) <= _field->maximum)) {
            Error(FieldLabel(label), "the number " + std::to_string(number) +
                                         " is outside what the game can use (" + DumpNumber(_field->minimum) +
                                         " to " + DumpNumber(_field->maximum) + ")");
            return false;
        }
        *static_cast<int*>(address) = static_cast<int>(number);
        return true;
    }
    case ValueKind::Float: {
        float number = 0.0f;
        if (!ReadFloat(value, number)) {
            return Expected(label, "a number", value);
        }
        if (!WithinLimits(label, &number, 1)) {
            return false;
        }
        *static_cast<float*>(address) = number;
        return true;
    }
    case ValueKind::String:
        if (!value.is_string()) {
            return Expected(label, "a text", value);
        }
        *static_cast<std::string*>(address) = value.get<std::string>();
        return true;
    case ValueKind::Enum: {
        const EnumInfo& info = *type.enumeration;
        int64_t number = 0;
        if (value.is_string()) {
            if (!info.ValueOf(value.get<std::string>(), number)) {
                Error(FieldLabel(label), info.name + " has no value named \"" + value.get<std::string>() +
                                             "\" (it has " + EnumNames(info) + ")");
                return false;
            }
        } else if (ReadInteger(value, number)) {
            if (info.NameOf(number) == nullptr) {
                Error(FieldLabel(label), info.name + " has no value " + std::to_string(number) + " (it has " +
                                             EnumNames(info) + ")");
                return false;
            }
        } else {
            return Expected(label, ("a name or number of " + info.name).c_str(), value);
        }
        type.writeInteger(address, number);
        return true;
    }
    case ValueKind::Vector2: {
        static const char* const names[] = {"x", "y"};
        float parts[2];
        if (!ReadFloats(value, names, 2, parts)) {
            return Expected(label, "[x, y]", value);
        }
        if (!WithinLimits(label, parts, 2)) {
            return false;
        }
        *static_cast<Vector2*>(address) = Vector2(parts[0], parts[1]);
        return true;
    }
    case ValueKind::Vector3: {
        static const char* const names[] = {"x", "y", "z"};
        float parts[3];
        if (!ReadFloats(value, names, 3, parts)) {
            return Expected(label, "[x, y, z]", value);
        }
        if (!WithinLimits(label, parts, 3)) {
            return false;
        }
        *static_cast<Vector3*>(address) = Vector3(parts[0], parts[1], parts[2]);
        return true;
    }
    case ValueKind::Vector2Int: {
        int64_t x = 0;
        int64_t y = 0;
        const bool array =
            value.is_array() && value.size() == 2 && ReadInteger(value[0], x) && ReadInteger(value[1], y);
        const bool object = value.is_object() && value.size() == 2 && value.contains("x") &&
                            value.contains("y") && ReadInteger(value["x"], x) && ReadInteger(value["y"], y);
        if (!array && !object) {
            return Expected(label, "[x, y] of whole numbers", value);
        }
        if (x < std::numeric_limits<int>::min() || x > std::numeric_limits<int>::max() ||
            y < std::numeric_limits<int>::min() || y > std::numeric_limits<int>::max()) {
            Error(FieldLabel(label), "a component is out of range");
            return false;
        }
        *static_cast<Vector2Int*>(address) = Vector2Int(static_cast<int>(x), static_cast<int>(y));
        return true;
    }
    case ValueKind::Color: {
        Color color;
        if (!ReadColor(value, color)) {
            return Expected(label, "[r, g, b], [r, g, b, a] or \"#RRGGBB\"", value);
        }
        *static_cast<Color*>(address) = color;
        return true;
    }
    case ValueKind::Curve:
        return ReadCurve(value, address, label);
    case ValueKind::List:
    case ValueKind::Array: {
        if (!value.is_array()) {
            return Expected(label, "a list", value);
        }
        if (type.kind == ValueKind::Array && value.size() != type.fixedCount) {
            Error(FieldLabel(label),
                  "expected a list of " + std::to_string(type.fixedCount) + ", found " + DescribeJson(value));
            return false;
        }
        if (type.kind == ValueKind::List) {
            type.resize(address, value.size());
        }
        bool ok = true;
        const size_t labelSize = label.size();
        for (size_t i = 0; i < value.size(); ++i) {
            label += "[" + std::to_string(i) + "]";
            steps.push_back(static_cast<uint32_t>(i));
            ok = Read(value[i], *type.element, type.at(address, i), steps, label) && ok;
            steps.pop_back();
            label.resize(labelSize);
        }
        return ok;
    }
    case ValueKind::Record: {
        if (!value.is_object()) {
            return Expected(label, ("an object of " + type.name + " fields").c_str(), value);
        }
        const TypeInfo& record = *type.record;
        bool ok = true;
        const size_t labelSize = label.size();
        for (auto it = value.begin(); it != value.end(); ++it) {
            const int index = record.FieldIndex(it.key());
            label += "." + it.key();
            if (index < 0) {
                std::vector<std::string> names;
                for (const FieldInfo& field : record.Fields()) {
                    names.push_back(field.name);
                }
                Error(FieldLabel(label),
                      "unknown field of " + record.Name() + " (it has " + Join(names) + ")");
                ok = false;
            } else {
                const FieldInfo& field = record.Fields()[static_cast<size_t>(index)];
                steps.push_back(static_cast<uint32_t>(index));
                const FieldInfo* outer = _field;
                _field = &field;
                ok = Read(*it, *field.type, field.Address(address), steps, label) && ok;
                _field = outer;
                steps.pop_back();
            }
            label.resize(labelSize);
        }
        return ok;
    }
    case ValueKind::ObjectRef:
    case ValueKind::TransformRef:
    case ValueKind::ComponentRef:
        return ReadReference(value, type, address, steps, label);
    case ValueKind::AssetRef:
        return ReadAssetReference(value, type, address, label);
    case ValueKind::Responses:
        return ReadResponses(value, type, address, steps, label);
    }
    return false;
}

bool ValueReader::ReadCurve(const Json& value, void* address, const std::string& label) {
    if (!value.is_array()) {
        return Expected(label, "a list of keys [time, value] or [time, value, inTangent, outTangent]", value);
    }
    std::vector<Keyframe> keys;
    keys.reserve(value.size());
    for (size_t i = 0; i < value.size(); ++i) {
        Keyframe key;
        if (!ReadKey(value[i], key)) {
            Error(
                FieldLabel(label + "[" + std::to_string(i) + "]"),
                "expected a key [time, value], [time, value, inTangent, outTangent] or an object with time, "
                "value, inTangent and outTangent, found " +
                    DescribeJson(value[i]));
            return false;
        }
        for (const Keyframe& known : keys) {
            if (known.time == key.time) {
                Error(FieldLabel(label + "[" + std::to_string(i) + "]"),
                      "a second key at time " + value[i].dump() + "; keys need distinct times");
                return false;
            }
        }
        keys.push_back(key);
    }
    *static_cast<AnimationCurve*>(address) = AnimationCurve(std::move(keys));
    return true;
}

bool ValueReader::ReadReference(const Json& value, const ValueType& type, void* address,
                                const std::vector<uint32_t>& steps, const std::string& label) {
    if (value.is_null()) {
        type.setReference(address, nullptr);
        return true;
    }
    if (!value.is_string()) {
        return Expected(label, "the path of an object (\"Parent/Child\", \".\" for the root) or null", value);
    }
    if (!_allowLocal) {
        Error(FieldLabel(label), "a data asset cannot refer to objects of a scene or template");
        return false;
    }
    PendingReference reference;
    reference.component = _component;
    reference.steps = steps;
    reference.path = value.get<std::string>();
    reference.type = &type;
    reference.fileRoot = _fileRoot;
    reference.object = _object;
    reference.field = FieldLabel(label);
    _references.push_back(std::move(reference));
    return true;
}

bool ValueReader::ReadAssetReference(const Json& value, const ValueType& type, void* address,
                                     const std::string& label) {
    if (value.is_null()) {
        type.setReference(address, nullptr);
        return true;
    }
    if (!value.is_string()) {
        return Expected(label, "an asset name or null", value);
    }
    std::string problem;
    DataAsset* asset = _store.Resolve(value.get<std::string>(), problem);
    if (asset == nullptr) {
        Error(FieldLabel(label), problem);
        return false;
    }
    if (!type.setReference(address, asset)) {
        Error(FieldLabel(label), "the asset \"" + asset->Name() + "\" is a " +
                                     std::string(asset->TypeName()) + ", not a " +
                                     type.name.substr(std::string("reference to asset ").size()));
        return false;
    }
    return true;
}

bool ValueReader::ReadResponses(const Json& value, const ValueType& type, void* address,
                                std::vector<uint32_t>& steps, std::string& label) {
    ResponseListBase& list = *type.responses(address);
    if (value.is_null()) {
        list.Clear();
        return true;
    }
    if (!value.is_array()) {
        return Expected(label, "a list of calls", value);
    }
    list.Clear();
    list.Resize(value.size());
    bool ok = true;
    const size_t labelSize = label.size();
    for (size_t i = 0; i < value.size(); ++i) {
        label += "[" + std::to_string(i) + "]";
        const Json& json = value[i];
        PendingEntry entry;
        entry.list = &list;
        entry.index = i;
        entry.json = &json;
        entry.listType = &type;
        entry.component = _component;
        entry.fieldIndex = steps.empty() ? 0 : steps.front();
        entry.object = _object;
        entry.field = FieldLabel(label);
        bool entryOk = json.is_object();
        if (!entryOk) {
            Expected(label, "a call { \"target\" or \"asset\", \"operation\", \"argument\" }", json);
        }
        for (auto it = entryOk ? json.begin() : json.end(); it != json.end(); ++it) {
            const std::string& key = it.key();
            if (key != "target" && key != "component" && key != "asset" && key != "operation" &&
                key != "argument" && key != "payload") {
                Error(entry.field,
                      "unknown key \"" + key +
                          "\" in a call (it takes target, component, asset, operation, argument, payload)");
                entryOk = false;
            }
        }
        if (entryOk) {
            const auto asset = json.find("asset");
            const auto target = json.find("target");
            if ((asset != json.end()) == (target != json.end())) {
                Error(entry.field,
                      "a call names either \"target\" (an object path) or \"asset\" (an asset name)");
                entryOk = false;
            } else if (asset != json.end()) {
                std::string problem;
                DataAsset* found =
                    asset->is_string() ? _store.Resolve(asset->get<std::string>(), problem) : nullptr;
                if (!asset->is_string()) {
                    problem = "expected an asset name, found " + DescribeJson(*asset);
                }
                if (found == nullptr) {
                    Error(entry.field, problem);
                    entryOk = false;
                } else {
                    list.EntryAt(i).target = Ref<Object>(found);
                    entry.assetTargetType = _registry.Find(typeid(*found));
                    if (entry.assetTargetType == nullptr) {
                        Error(entry.field, "the asset \"" + found->Name() + "\" has no operations");
                        entryOk = false;
                    }
                }
            } else if (!target->is_string()) {
                Expected(label + ".target", "an object path", *target);
                entryOk = false;
            } else if (!_allowLocal) {
                Error(entry.field, "a data asset cannot call objects of a scene or template");
                entryOk = false;
            } else {
                PendingReference reference;
                reference.component = _component;
                reference.steps = steps;
                reference.steps.push_back(static_cast<uint32_t>(i));
                reference.steps.push_back(0);
                reference.path = target->get<std::string>();
                const auto component = json.find("component");
                if (component != json.end()) {
                    if (component->is_string()) {
                        reference.componentName = component->get<std::string>();
                    } else {
                        Expected(label + ".component", "a component type name", *component);
                        entryOk = false;
                    }
                }
                reference.fileRoot = _fileRoot;
                reference.object = _object;
                reference.field = entry.field;
                entry.targetReference = static_cast<int>(_references.size());
                _references.push_back(std::move(reference));
            }
        }
        if (entryOk && json.contains("component") && json.contains("asset")) {
            Error(entry.field, "\"component\" goes with \"target\"; an asset is called directly");
            entryOk = false;
        }
        const auto argument = entryOk ? json.find("argument") : json.end();
        if (argument != json.end() && argument->is_object()) {
            const auto argumentAsset = argument->find("asset");
            const auto argumentObject = argument->find("object");
            if (argumentAsset != argument->end() && argument->size() == 1 && argumentAsset->is_string()) {
                std::string problem;
                DataAsset* found = _store.Resolve(argumentAsset->get<std::string>(), problem);
                if (found == nullptr) {
                    Error(entry.field + ".argument", problem);
                    entryOk = false;
                } else {
                    list.EntryAt(i).objectValue = Ref<Object>(found);
                }
            } else if (argumentObject != argument->end() && argumentObject->is_string() && _allowLocal) {
                PendingReference reference;
                reference.component = _component;
                reference.steps = steps;
                reference.steps.push_back(static_cast<uint32_t>(i));
                reference.steps.push_back(1);
                reference.path = argumentObject->get<std::string>();
                const auto component = argument->find("component");
                if (component != argument->end() && component->is_string()) {
                    reference.componentName = component->get<std::string>();
                }
                reference.fileRoot = _fileRoot;
                reference.object = _object;
                reference.field = entry.field + ".argument";
                entry.argumentReference = static_cast<int>(_references.size());
                _references.push_back(std::move(reference));
            } else {
                Error(entry.field + ".argument",
                      _allowLocal ? "an object argument is { \"asset\": name } or { \"object\": path, "
                                    "\"component\": type }"
                                  : "an object argument of a data asset is { \"asset\": name }");
                entryOk = false;
            }
        }
        if (entryOk) {
            _entries.push_back(std::move(entry));
        }
        ok = ok && entryOk;
        label.resize(labelSize);
    }
    return ok;
}

void ValueReader::BindEntries(const std::vector<ResolvedReference>& resolved) {
    for (PendingEntry& entry : _entries) {
        if (!entry.removed) {
            BindEntry(entry, resolved);
        }
    }
    _entries.clear();
}

void ValueReader::BindEntry(PendingEntry& pending, const std::vector<ResolvedReference>& resolved) {
    const TypeInfo* targetType = pending.assetTargetType;
    if (pending.targetReference >= 0) {
        const ResolvedReference& target = resolved[static_cast<size_t>(pending.targetReference)];
        if (!target.found) {
            return; // reported with the reference
        }
        targetType = target.type;
    }
    if (targetType == nullptr) {
        return;
    }
    const Json& json = *pending.json;
    const auto operationJson = json.find("operation");
    if (operationJson == json.end() || !operationJson->is_string()) {
        ErrorAt(pending.object, pending.field,
                "a call needs \"operation\": the name of an operation of " + targetType->Name());
        return;
    }
    const std::string operation = operationJson->get<std::string>();
    std::vector<const OperationInfo*> candidates;
    std::vector<std::string> offered;
    for (const OperationInfo& info : targetType->Operations()) {
        if (info.name == operation) {
            candidates.push_back(&info);
        }
        offered.push_back(info.name);
    }
    if (candidates.empty()) {
        ErrorAt(pending.object, pending.field,
                "unknown operation \"" + operation + "\" of " + targetType->Name() +
                    (offered.empty() ? " (it has none)" : " (it has " + Join(offered) + ")"));
        return;
    }

    ResponseEntry& entry = pending.list->EntryAt(pending.index);
    const auto payload = json.find("payload");
    const auto argument = json.find("argument");
    const bool usesPayload = payload != json.end();
    if (usesPayload && (!payload->is_boolean() || !payload->get<bool>())) {
        ErrorAt(pending.object, pending.field, "\"payload\" is true or left out");
        return;
    }
    if (usesPayload && argument != json.end()) {
        ErrorAt(pending.object, pending.field, "a call passes either the payload or an argument");
        return;
    }
    const std::type_info* listPayload = pending.listType->payload;
    if (usesPayload && listPayload == nullptr) {
        ErrorAt(pending.object, pending.field,
                "this response list passes no value; give an argument instead");
        return;
    }

    const OperationInfo* chosen = nullptr;
    for (const OperationInfo* candidate : candidates) {
        bool fits = false;
        if (usesPayload) {
            fits = candidate->argument != ArgumentKind::Object && candidate->argumentType != nullptr &&
                   *candidate->argumentType == *listPayload;
        } else if (argument == json.end()) {
            fits = candidate->argument == ArgumentKind::None;
        } else if (argument->is_boolean()) {
            fits = candidate->argument == ArgumentKind::Bool;
        } else if (argument->is_number()) {
            int64_t number = 0;
            fits = candidate->argument == ArgumentKind::Float ||
                   (candidate->argument == ArgumentKind::Int && argument->is_number_integer() &&
                    ReadInteger(*argument, number) &&
                    (candidate->enumeration == nullptr || candidate->enumeration->NameOf(number) != nullptr));
        } else if (argument->is_string()) {
            int64_t number = 0;
            fits = candidate->argument == ArgumentKind::String ||
                   (candidate->argument == ArgumentKind::Int && candidate->enumeration != nullptr &&
                    candidate->enumeration->ValueOf(argument->get<std::string>(), number));
        } else if (argument->is_object()) {
            if (candidate->argument == ArgumentKind::Object) {
                if (pending.argumentReference >= 0) {
                    const ResolvedReference& object =
                        resolved[static_cast<size_t>(pending.argumentReference)];
                    if (!object.found) {
                        return;
                    }
                    fits = _registry.IsA(*object.type, candidate->acceptsObject, *candidate->argumentType);
                } else {
                    const Object* object = entry.objectValue.Get();
                    fits = object != nullptr && candidate->acceptsObject(*object);
                }
            }
        }
        if (fits) {
            chosen = candidate;
            break;
        }
    }
    if (chosen == nullptr) {
        std::vector<std::string> takes;
        for (const OperationInfo* candidate : candidates) {
            takes.push_back(candidate->argument == ArgumentKind::None ? std::string("no argument")
                                                                      : candidate->argumentName);
        }
        std::string given = usesPayload              ? "the raised " + pending.listType->payloadName
                            : argument == json.end() ? std::string("no argument")
                                                     : DescribeJson(*argument);
        ErrorAt(pending.object, pending.field,
                targetType->Name() + "." + operation + " takes " + Join(takes) + ", not " + given);
        return;
    }

    entry.operation = chosen;
    if (usesPayload) {
        entry.argument = ResponseArgument::Payload;
    } else if (argument == json.end()) {
        entry.argument = ResponseArgument::None;
    } else {
        switch (chosen->argument) {
        case ArgumentKind::Bool:
            entry.argument = ResponseArgument::Bool;
            entry.boolValue = argument->get<bool>();
            break;
        case ArgumentKind::Int: {
            int64_t number = 0;
            if (argument->is_string()) {
                chosen->enumeration->ValueOf(argument->get<std::string>(), number);
            } else {
                ReadInteger(*argument, number);
            }
            if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) {
                ErrorAt(pending.object, pending.field,
                        "the argument " + argument->dump() + " is out of range");
                entry.operation = nullptr;
                return;
            }
            entry.argument = ResponseArgument::Int;
            entry.intValue = static_cast<int>(number);
            break;
        }
        case ArgumentKind::Float:
            if (!ReadFloat(*argument, entry.floatValue)) {
                ErrorAt(pending.object, pending.field,
                        "the argument " + argument->dump() + " is out of range");
                entry.operation = nullptr;
                return;
            }
            entry.argument = ResponseArgument::Float;
            break;
        case ArgumentKind::String:
            entry.argument = ResponseArgument::String;
            entry.stringValue = argument->get<std::string>();
            break;
        case ArgumentKind::Object:
            entry.argument = ResponseArgument::Object;
            break;
        default:
            break;
        }
    }
}

} // namespace engine::detail
