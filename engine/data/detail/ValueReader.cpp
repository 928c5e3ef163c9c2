/*
 * Reads authored JSON into typed memory, led by the type descriptions, and records problems as
 * errors that name the file, object and field. SetLocation has to come first, because it supplies
 * that location and the context saved with references. ReadFields matches keys to fields and hands
 * the values to Read, which calls itself for lists and records while `steps` and `label` grow and
 * shrink with the depth. Asset names are resolved on the spot, whereas object paths are queued in
 * _references to be resolved later. Response lists go to ResponseCallReader, and BindEntries
 * finishes them once the paths are known.
 */
#include "engine/data/detail/ValueReader.h"

#include "engine/core/AnimationCurve.h"
#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/data/ResourceStore.h"
#include "engine/data/TypeRegistry.h"
#include "engine/data/detail/Json.h"
#include "engine/data/detail/ResponseCallReader.h"

#include <cmath>
#include <limits>

namespace engine::detail {

namespace {

std::string EnumNames(const EnumInfo& info) {
    std::vector<std::string> names;
    for (const auto& value : info.values) {
        names.push_back(value.first);
    }
    return JoinNames(names);
}

} // namespace

ValueReader::ValueReader(ResourceStore& store, TypeRegistry& registry, std::vector<ContentError>& errors)
    : _store(store), _registry(registry), _errors(errors) {}

// Holds for everything read until the next call. File, object and prefix end up in errors,
// `fileRoot` and `component` in queued references, and a false `allowLocal` makes ReadReference
// refuse object paths.
void ValueReader::SetLocation(std::string file, std::string object, std::string fieldPrefix, int fileRoot,
                              uint32_t component, bool allowLocal) {
    _file = std::move(file);
    _object = std::move(object);
    _fieldPrefix = std::move(fieldPrefix);
    _fileRoot = fileRoot;
    _component = component;
    _allowLocal = allowLocal;
}

// Joins prefix and label with a dot, so "door" and "items[2]" give "door.items[2]". An empty part
// leaves no stray dot.
std::string ValueReader::FieldLabel(const std::string& label) const {
    if (_fieldPrefix.empty()) {
        return label;
    }
    return label.empty() ? _fieldPrefix : _fieldPrefix + "." + label;
}

// Takes the field text as it is; callers that hold a bare label pass it through FieldLabel first.
void ValueReader::Error(const std::string& field, std::string message) {
    _errors.push_back({_file, _object, field, std::move(message)});
}

// For a problem that belongs to another object than the one set by SetLocation; the file is still
// the current one.
void ValueReader::ErrorAt(const std::string& object, const std::string& field, std::string message) {
    _errors.push_back({_file, object, field, std::move(message)});
}

// Records no error itself. The caller gets the reason in `problem` and decides where to report it.
DataAsset* ValueReader::ResolveAsset(const std::string& name, std::string& problem) {
    return _store.Resolve(name, problem);
}

// Returns false in every case, so a reader can report a wrong kind of value and fail in one
// statement.
bool ValueReader::Expected(const std::string& label, const char* what, const Json& value) {
    Error(FieldLabel(label), std::string("expected ") + what + ", found " + DescribeJson(value));
    return false;
}

// A bad or unknown field does not end the loop, so one pass over the object reports the problems
// of all its fields.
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
                      (names.empty() ? " (it has none)" : " (it has " + JoinNames(names) + ")"));
            continue;
        }
        const FieldInfo& field = type.Fields()[static_cast<size_t>(index)];
        // A path starts with the field's index, which is the first step a ReferencePatch expects;
        // lists and records append to it.
        steps.assign(1, static_cast<uint32_t>(index));
        // Read takes number limits from here, so they also cover the elements of a list field. It
        // is cleared afterwards so that a value read outside any field is not held to the limits
        // of the last one.
        _field = &field;
        Read(*it, *field.type, field.Address(instance), steps, label);
        _field = nullptr;
    }
}

// Stops at the first number outside: with limits 0 to 1, [0.5, 2, 3] reports 2 and not 3. Without
// a current field, or with one that has no limits, everything passes.
bool ValueReader::WithinLimits(const std::string& label, const float* numbers, size_t count) {
    if (_field == nullptr || !_field->limited) {
        return true;
    }
    for (size_t i = 0; i < count; ++i) {
        const double number = static_cast<double>(numbers[i]);
        // Written as a negated range test so that NaN is refused too, since both comparisons are
        // false for it.
        if (!(number >= _field->minimum && number <= _field->maximum)) {
            Error(FieldLabel(label), "the number " + DumpNumber(number) +
                                         " is outside what the game can use (" + DumpNumber(_field->minimum) +
                                         " to " + DumpNumber(_field->maximum) + ")");
            return false;
        }
    }
    return true;
}

// Returns false after an error. A number, text, enum or vector is written only once its checks
// have passed, so a refused one leaves the old value in place, while a list or record may be left
// partly filled. Lists and records put `steps` and `label` back as they found them.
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
        // The number is read in 64 bits and checked before it is narrowed; 3000000000 is refused
        // where int has 32 bits instead of being cut down to another value.
        if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) {
            Error(FieldLabel(label), "the number " + value.dump() + " is out of range");
            return false;
        }
        // WithinLimits is not used here because it takes floats, which cannot hold every int:
        // 16777217 would be checked as 16777216. A double holds any 32-bit int exactly.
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
        // A name and a number are both accepted, but a number must be one of the listed values. If
        // an enum lists 1 and 2, their sum 3 is refused unless it is listed as well.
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
        // The type does the write, as the enum's storage type is not known here.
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
        // The size is tested before the elements are indexed, and the && order keeps it that way.
        const bool array =
            value.is_array() && value.size() == 2 && ReadInteger(value[0], x) && ReadInteger(value[1], y);
        // Requiring exactly two keys refuses an extra one such as z. The contains tests must come
        // first, because operator[] on a const JSON object may not be used with a missing key.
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
        // A fixed array needs exactly its own number of elements, while a list takes whatever
        // length the JSON has, including zero.
        if (type.kind == ValueKind::Array && value.size() != type.fixedCount) {
            Error(FieldLabel(label),
                  "expected a list of " + std::to_string(type.fixedCount) + ", found " + DescribeJson(value));
            return false;
        }
        if (type.kind == ValueKind::List) {
            // The list gets its final size before the first element address is taken, so elements
            // are read straight into place and their addresses stay put during the loop.
            type.resize(address, value.size());
        }
        bool ok = true;
        const size_t labelSize = label.size();
        for (size_t i = 0; i < value.size(); ++i) {
            // Label and steps go down together: at element 2 of "items" the label becomes
            // "items[2]" and the step 2 is pushed. Both are cut back after the element, ready for
            // the next one.
            label += "[" + std::to_string(i) + "]";
            steps.push_back(static_cast<uint32_t>(i));
            // Read stands before `&& ok` so that it runs even after a failure; the other way
            // round, the first bad element would hide the errors of those after it.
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
        // Goes by the keys present in the JSON, so a field that is not mentioned keeps the value
        // it had.
        for (auto it = value.begin(); it != value.end(); ++it) {
            const int index = record.FieldIndex(it.key());
            label += "." + it.key();
            if (index < 0) {
                std::vector<std::string> names;
                for (const FieldInfo& field : record.Fields()) {
                    names.push_back(field.name);
                }
                Error(FieldLabel(label),
                      "unknown field of " + record.Name() + " (it has " + JoinNames(names) + ")");
                ok = false;
            } else {
                const FieldInfo& field = record.Fields()[static_cast<size_t>(index)];
                steps.push_back(static_cast<uint32_t>(index));
                // The inner field's limits replace the outer one's while its value is read, even
                // if the inner field has none. The outer field must come back afterwards, as the
                // rest of the enclosing value is still to be read under it.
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
        return ResponseCallReader(*this).Read(value, type, address, steps, label);
    }
    // Reached only for a kind that matches no case above; nothing is written and no error is
    // recorded.
    return false;
}

// The keys are gathered aside and assigned at the end, so a bad key leaves the curve at `address`
// as it was. An empty list gives a curve without keys.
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
        // Compares with all earlier keys rather than just the previous one, because the list need
        // not be sorted: in [[0, 1], [1, 2], [0, 5]] the third key is reported.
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

// Null clears the reference at once, but a path is only queued, so true means that the text was
// acceptable, not that the object exists. Null is tested before _allowLocal, which lets a data
// asset write null too.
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
    // Copied, because the caller goes on changing its vector as it moves to the next value.
    reference.steps = steps;
    reference.path = value.get<std::string>();
    // Kept as a pointer, so the type description has to outlive the queued reference.
    reference.type = &type;
    reference.fileRoot = _fileRoot;
    // The location is stored with the reference, since SetLocation may have moved on to another
    // object by the time the path is resolved and an error must name this one.
    reference.object = _object;
    reference.field = FieldLabel(label);
    _references.push_back(std::move(reference));
    return true;
}

// Unlike an object path, an asset name is settled here, so an unknown name and an asset of the
// wrong type are both reported during reading.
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
    // A false result means that the asset was found but is not of the type this reference takes.
    if (!type.setReference(address, asset)) {
        Error(FieldLabel(label), "the asset \"" + asset->Name() + "\" is a " +
                                     std::string(asset->TypeName()) + ", not a " +
                                     type.name.substr(std::string("reference to asset ").size()));
        return false;
    }
    return true;
}

// Call this once the queued paths are resolved. A new ResponseCallReader will do, as it holds
// nothing but the reference to this reader and so carries no state over from reading.
void ValueReader::BindEntries(const std::vector<ResolvedReference>& resolved) {
    ResponseCallReader(*this).BindEntries(resolved);
}

} // namespace engine::detail
