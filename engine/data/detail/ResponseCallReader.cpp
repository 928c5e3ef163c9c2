/*
 * Reads the calls authored for a response list and binds each to an operation of its target. The
 * work takes two passes, because objects named by path have no known type until references are
 * resolved. Read checks the shape of the calls, stores assets at once, and queues references and
 * pending entries in the shared ValueReader. Once those references are resolved, BindEntries picks
 * the fitting overload for each queued entry and stores the literal argument. The JSON and the
 * response lists must therefore stay in place between the two passes.
 */
#include "engine/data/detail/ResponseCallReader.h"

#include "engine/data/ResourceStore.h"
#include "engine/data/ResponseList.h"
#include "engine/data/TypeRegistry.h"
#include "engine/data/detail/Json.h"
#include "engine/data/detail/JsonValues.h"
#include "engine/data/detail/ValueReader.h"

#include <limits>

namespace engine::detail {

ResponseCallReader::ResponseCallReader(ValueReader& reader) : _reader(reader) {}

// Fills the list at `address` and returns false if any call was refused. A bad call does not stop
// the loop, so one load reports the problems of all calls. `steps` is the path to this list inside
// the component, and `label` is its readable counterpart for messages.
bool ResponseCallReader::Read(const Json& value, const ValueType& type, void* address,
                              std::vector<uint32_t>& steps, std::string& label) {
    ResponseListBase& list = *type.responses(address);
    // An explicit null is valid and means an empty list.
    if (value.is_null()) {
        list.Clear();
        return true;
    }
    if (!value.is_array()) {
        return _reader.Expected(label, "a list of calls", value);
    }
    list.Clear();
    // Sized once, before the loop, because entries are addressed by index both here and later in
    // BindEntry. A refused call still occupies its place, so the indices match the JSON.
    list.Resize(value.size());
    bool ok = true;
    // `label` belongs to the caller and is extended in place for each call. Its old length is kept
    // so the suffix can be cut off again at the end of the round.
    const size_t labelSize = label.size();
    for (size_t i = 0; i < value.size(); ++i) {
        // Appended piece by piece: GCC 12 at -O3 warns falsely (-Wrestrict) on "[" + text here.
        label += '[';
        label += std::to_string(i);
        label += ']';
        const Json& json = value[i];
        PendingEntry entry;
        entry.list = &list;
        entry.index = i;
        // Points into the parsed document rather than copying it. BindEntry reads the operation
        // and argument through this pointer, so the document must outlive the binding.
        entry.json = &json;
        entry.listType = &type;
        entry.component = _reader._component;
        entry.fieldIndex = steps.empty() ? 0 : steps.front();
        entry.object = _reader._object;
        entry.field = _reader.FieldLabel(label);
        bool entryOk = json.is_object();
        if (!entryOk) {
            _reader.Expected(label, "a call { \"target\" or \"asset\", \"operation\", \"argument\" }", json);
        }
        // A value that is not an object starts at its end, so the key check is skipped and only
        // the shape error is reported.
        for (auto it = entryOk ? json.begin() : json.end(); it != json.end(); ++it) {
            const std::string& key = it.key();
            if (key != "target" && key != "component" && key != "asset" && key != "operation" &&
                key != "argument" && key != "payload") {
                _reader.Error(
                    entry.field,
                    "unknown key \"" + key +
                        "\" in a call (it takes target, component, asset, operation, argument, payload)");
                entryOk = false;
            }
        }
        if (entryOk) {
            const auto asset = json.find("asset");
            const auto target = json.find("target");
            // The two tests are equal when both keys are present or both are missing, and either
            // case is refused: exactly one must name the target.
            if ((asset != json.end()) == (target != json.end())) {
                _reader.Error(entry.field,
                              "a call names either \"target\" (an object path) or \"asset\" (an asset name)");
                entryOk = false;
            } else if (asset != json.end()) {
                std::string problem;
                DataAsset* found =
                    asset->is_string() ? _reader.ResolveAsset(asset->get<std::string>(), problem) : nullptr;
                if (!asset->is_string()) {
                    problem = "expected an asset name, found " + DescribeJson(*asset);
                }
                if (found == nullptr) {
                    _reader.Error(entry.field, problem);
                    entryOk = false;
                } else {
                    // An asset is already available, so the target is stored now and its type is
                    // looked up from the object's dynamic class. No pending reference is needed,
                    // and targetReference is left unset.
                    list.EntryAt(i).target = Ref<Object>(found);
                    entry.assetTargetType = _reader._registry.Find(typeid(*found));
                    if (entry.assetTargetType == nullptr) {
                        _reader.Error(entry.field, "the asset \"" + found->Name() + "\" has no operations");
                        entryOk = false;
                    }
                }
            } else if (!target->is_string()) {
                _reader.Expected(label + ".target", "an object path", *target);
                entryOk = false;
            } else if (!_reader._allowLocal) {
                // Object paths have meaning only inside a scene or template instance, which a data
                // asset does not have.
                _reader.Error(entry.field, "a data asset cannot call objects of a scene or template");
                entryOk = false;
            } else {
                PendingReference reference;
                reference.component = _reader._component;
                reference.steps = steps;
                // Two steps are added to the path of the list: the index of the call, then 0 for
                // its target or 1 for its argument. With steps { 4 }, the target of call 2 becomes
                // { 4, 2, 0 } and its argument { 4, 2, 1 }.
                reference.steps.push_back(static_cast<uint32_t>(i));
                reference.steps.push_back(0);
                reference.path = target->get<std::string>();
                const auto component = json.find("component");
                if (component != json.end()) {
                    if (component->is_string()) {
                        reference.componentName = component->get<std::string>();
                    } else {
                        _reader.Expected(label + ".component", "a component type name", *component);
                        entryOk = false;
                    }
                }
                reference.fileRoot = _reader._fileRoot;
                reference.object = _reader._object;
                reference.field = entry.field;
                // Taken before the push, so it is the position the reference is about to get.
                // BindEntry uses the same number to index the resolved references, which must keep
                // that order.
                entry.targetReference = static_cast<int>(_reader._references.size());
                _reader._references.push_back(std::move(reference));
            }
        }
        if (entryOk && json.contains("component") && json.contains("asset")) {
            _reader.Error(entry.field, "\"component\" goes with \"target\"; an asset is called directly");
            entryOk = false;
        }
        // Only object arguments are handled in this pass, since they may need a reference.
        // Booleans, numbers and strings wait for BindEntry, where the operation decides how they
        // are read.
        const auto argument = entryOk ? json.find("argument") : json.end();
        if (argument != json.end() && argument->is_object()) {
            const auto argumentAsset = argument->find("asset");
            const auto argumentObject = argument->find("object");
            // The size test refuses extra keys: an asset is named directly and takes no
            // "component" beside it.
            if (argumentAsset != argument->end() && argument->size() == 1 && argumentAsset->is_string()) {
                std::string problem;
                DataAsset* found = _reader.ResolveAsset(argumentAsset->get<std::string>(), problem);
                if (found == nullptr) {
                    _reader.Error(entry.field + ".argument", problem);
                    entryOk = false;
                } else {
                    // Stored now, so that BindEntry can test the actual object against the
                    // argument class of the operation.
                    list.EntryAt(i).objectValue = Ref<Object>(found);
                }
            } else if (argumentObject != argument->end() && argumentObject->is_string() &&
                       _reader._allowLocal) {
                PendingReference reference;
                reference.component = _reader._component;
                reference.steps = steps;
                reference.steps.push_back(static_cast<uint32_t>(i));
                reference.steps.push_back(1);
                reference.path = argumentObject->get<std::string>();
                const auto component = argument->find("component");
                if (component != argument->end() && component->is_string()) {
                    reference.componentName = component->get<std::string>();
                }
                reference.fileRoot = _reader._fileRoot;
                reference.object = _reader._object;
                reference.field = entry.field + ".argument";
                entry.argumentReference = static_cast<int>(_reader._references.size());
                _reader._references.push_back(std::move(reference));
            } else {
                _reader.Error(entry.field + ".argument",
                              _reader._allowLocal
                                  ? "an object argument is { \"asset\": name } or { \"object\": path, "
                                    "\"component\": type }"
                                  : "an object argument of a data asset is { \"asset\": name }");
                entryOk = false;
            }
        }
        // A refused call has already been reported. Leaving it out of the queue avoids a second
        // message from BindEntry and leaves its operation unbound.
        if (entryOk) {
            _reader._entries.push_back(std::move(entry));
        }
        ok = ok && entryOk;
        label.resize(labelSize);
    }
    return ok;
}

// Must run after the references are resolved, with `resolved` indexed as the queue of references
// was. Entries marked as removed are skipped, so they cause no errors. Clearing the queue at the
// end drops its pointers into the document and the lists.
void ResponseCallReader::BindEntries(const std::vector<ResolvedReference>& resolved) {
    for (PendingEntry& entry : _reader._entries) {
        if (!entry.removed) {
            BindEntry(entry, resolved);
        }
    }
    _reader._entries.clear();
}

// Works in the order target type, operation name, argument form, overload, value. Each failure
// returns early with the entry's operation unbound. Errors name the object and field saved in
// `pending`, because the reader's current position no longer belongs to this call.
void ResponseCallReader::BindEntry(PendingEntry& pending, const std::vector<ResolvedReference>& resolved) {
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
        _reader.ErrorAt(pending.object, pending.field,
                        "a call needs \"operation\": the name of an operation of " + targetType->Name());
        return;
    }
    const std::string operation = operationJson->get<std::string>();
    // Operations may share a name and differ in their argument, so all matches are collected. The
    // names of the others are kept for the error message.
    std::vector<const OperationInfo*> candidates;
    std::vector<std::string> offered;
    for (const OperationInfo& info : targetType->Operations()) {
        if (info.name == operation) {
            candidates.push_back(&info);
        }
        offered.push_back(info.name);
    }
    if (candidates.empty()) {
        _reader.ErrorAt(pending.object, pending.field,
                        "unknown operation \"" + operation + "\" of " + targetType->Name() +
                            (offered.empty() ? " (it has none)" : " (it has " + JoinNames(offered) + ")"));
        return;
    }

    ResponseEntry& entry = pending.list->EntryAt(pending.index);
    const auto payload = json.find("payload");
    const auto argument = json.find("argument");
    const bool usesPayload = payload != json.end();
    // Only true is accepted. An explicit false is refused rather than treated as if the key were
    // absent.
    if (usesPayload && (!payload->is_boolean() || !payload->get<bool>())) {
        _reader.ErrorAt(pending.object, pending.field, "\"payload\" is true or left out");
        return;
    }
    if (usesPayload && argument != json.end()) {
        _reader.ErrorAt(pending.object, pending.field, "a call passes either the payload or an argument");
        return;
    }
    const std::type_info* listPayload = pending.listType->payload;
    // Without a payload type the list has nothing to hand on. This check also makes the
    // dereference of `listPayload` in the overload test valid.
    if (usesPayload && listPayload == nullptr) {
        _reader.ErrorAt(pending.object, pending.field,
                        "this response list passes no value; give an argument instead");
        return;
    }

    // The first fitting candidate wins, so the order of Operations() matters. Given the number 3
    // and overloads for float and int, the float one is chosen if it comes first.
    const OperationInfo* chosen = nullptr;
    for (const OperationInfo* candidate : candidates) {
        bool fits = false;
        if (usesPayload) {
            // Types must be identical, with no conversion: an int payload does not fit an
            // operation that takes float. Object arguments are excluded from payload passing.
            fits = candidate->argument != ArgumentKind::Object && candidate->argumentType != nullptr &&
                   *candidate->argumentType == *listPayload;
        } else if (argument == json.end()) {
            fits = candidate->argument == ArgumentKind::None;
        } else if (argument->is_boolean()) {
            fits = candidate->argument == ArgumentKind::Bool;
        } else if (argument->is_number()) {
            int64_t number = 0;
            // Float takes any JSON number, but Int needs one written as an integer, so 3.0 fits
            // only Float. For an enum with a table, the number must also be one of its named
            // values.
            fits = candidate->argument == ArgumentKind::Float ||
                   (candidate->argument == ArgumentKind::Int && argument->is_number_integer() &&
                    ReadInteger(*argument, number) &&
                    (candidate->enumeration == nullptr || candidate->enumeration->NameOf(number) != nullptr));
        } else if (argument->is_string()) {
            int64_t number = 0;
            // A string parameter takes any text. An enum parameter takes it only if it is one of
            // the enum's names, so a misspelled name falls through to the "takes" error.
            fits = candidate->argument == ArgumentKind::String ||
                   (candidate->argument == ArgumentKind::Int && candidate->enumeration != nullptr &&
                    candidate->enumeration->ValueOf(argument->get<std::string>(), number));
        } else if (argument->is_object()) {
            if (candidate->argument == ArgumentKind::Object) {
                if (pending.argumentReference >= 0) {
                    const ResolvedReference& object =
                        resolved[static_cast<size_t>(pending.argumentReference)];
                    // The same rule as for a missing target: the entry stays unbound and no
                    // further message is added here.
                    if (!object.found) {
                        return;
                    }
                    // An argument given by path is checked by its resolved type through the
                    // registry, while an asset, in the branch below, is checked as the object that
                    // Read stored.
                    fits = _reader._registry.IsA(*object.type, candidate->acceptsObject,
                                                 *candidate->argumentType);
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
        _reader.ErrorAt(pending.object, pending.field,
                        targetType->Name() + "." + operation + " takes " + JoinNames(takes) + ", not " +
                            given);
        return;
    }

    // Set before the value is converted, so the range failures below have to reset it to null.
    // Otherwise the entry would stay bound to an operation without a valid argument.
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
                // The result needs no check, because this overload was chosen only after the same
                // lookup succeeded.
                chosen->enumeration->ValueOf(argument->get<std::string>(), number);
            } else {
                ReadInteger(*argument, number);
            }
            // The overload test looks at the kind of number, not at the size of int. With a 32-bit
            // int, 3000000000 fits a plain int operation there and is refused here, before the
            // cast could change it.
            if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) {
                _reader.ErrorAt(pending.object, pending.field,
                                "the argument " + argument->dump() + " is out of range");
                entry.operation = nullptr;
                return;
            }
            entry.argument = ResponseArgument::Int;
            entry.intValue = static_cast<int>(number);
            break;
        }
        case ArgumentKind::Float:
            // The overload test accepts any number for Float, so a value such as 1e39 is first
            // refused here.
            if (!ReadFloat(*argument, entry.floatValue)) {
                _reader.ErrorAt(pending.object, pending.field,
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
        // Only the kind is recorded. An asset was stored in objectValue by Read, and an object
        // given by path has its own queued reference.
        case ArgumentKind::Object:
            entry.argument = ResponseArgument::Object;
            break;
        default:
            break;
        }
    }
}

} // namespace engine::detail
