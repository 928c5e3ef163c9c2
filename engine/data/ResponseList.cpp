/*
 * Binds named operations to target objects and later runs them in list order. Both AddCall forms
 * and AddPayloadCall end in Bind, which uses the registry and Fits to pick an operation and
 * appends the entry only when one is found. InvokeWith then walks the entries and hands each
 * operation its stored constant, the raised value or nothing.
 */
#include "engine/data/ResponseList.h"

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

namespace {

constexpr std::string_view Source = "engine.ResponseList";

bool Fits(const OperationInfo& operation, const ResponseEntry& entry, const std::type_info* payload) {
    switch (entry.argument) {
    case ResponseArgument::None:
        return operation.argument == ArgumentKind::None;
    case ResponseArgument::Payload:
        // The raised value needs an exact type match, with no conversion: a list raising float
        // does not fit an operation taking int. Without a payload type, as in both AddCall forms,
        // it never fits.
        return payload != nullptr && operation.argumentType != nullptr &&
               operation.argument != ArgumentKind::Object && *operation.argumentType == *payload;
    case ResponseArgument::Bool:
        return operation.argument == ArgumentKind::Bool;
    case ResponseArgument::Int:
        return operation.argument == ArgumentKind::Int;
    case ResponseArgument::Float:
        return operation.argument == ArgumentKind::Float;
    case ResponseArgument::String:
        return operation.argument == ArgumentKind::String;
    case ResponseArgument::Object: {
        // An object constant must still be alive here, because acceptsObject inspects the object
        // itself.
        const Object* object = entry.objectValue.Get();
        return operation.argument == ArgumentKind::Object && object != nullptr &&
               operation.acceptsObject(*object);
    }
    }
    return false;
}

} // namespace

bool ResponseListBase::AddCall(Object& target, std::string_view operation) {
    return Bind(target, operation, ResponseEntry{}, nullptr);
}

bool ResponseListBase::Bind(Object& target, std::string_view operation, ResponseEntry entry,
                            const std::type_info* payload) {
    // typeid of a reference gives the dynamic type, so a target passed as its base class still
    // finds the operations of its real class.
    const TypeInfo* type = TypeRegistry::Get().Find(typeid(target));
    if (type == nullptr) {
        Log::Error(Source, "Cannot call '" + std::string(operation) + "': the type of '" + target.Name() +
                               "' is not registered.");
        return false;
    }
    for (const OperationInfo& candidate : type->Operations()) {
        // Name and argument must both match, so of several operations sharing a name the first
        // that takes this argument wins.
        if (candidate.name == operation && Fits(candidate, entry, payload)) {
            entry.target = Ref<Object>(target);
            // The entry keeps a pointer into the type's operations, so these must stay in place
            // while the list is in use.
            entry.operation = &candidate;
            _entries.push_back(std::move(entry));
            return true;
        }
    }
    Log::Error(Source, type->HasOperation(operation)
                           ? type->Name() + "." + std::string(operation) + " takes another argument."
                           : type->Name() + " has no operation '" + std::string(operation) + "'.");
    return false;
}

void ResponseListBase::InvokeWith(const void* payload) const {
    // By index: a response may append to the list it runs from.
    for (size_t i = 0; i < _entries.size(); ++i) {
        const ResponseEntry& entry = _entries[i];
        Object* target = entry.target.Get();
        // An entry from Resize has no operation until one is filled in; it is passed over and the
        // rest still run.
        if (target == nullptr || entry.operation == nullptr) {
            continue;
        }
        const OperationCall& call = *entry.operation->call;
        switch (entry.argument) {
        case ResponseArgument::None:
            call.Call(*target, nullptr);
            break;
        case ResponseArgument::Payload:
            call.Call(*target, payload);
            break;
        case ResponseArgument::Bool:
            call.Call(*target, &entry.boolValue);
            break;
        case ResponseArgument::Int:
            // AddCall stores enumeration constants as int too, so the number itself is handed over
            // rather than an address.
            call.CallWithInt(*target, entry.intValue);
            break;
        case ResponseArgument::Float:
            call.Call(*target, &entry.floatValue);
            break;
        case ResponseArgument::String:
            call.Call(*target, &entry.stringValue);
            break;
        case ResponseArgument::Object: {
            Object* object = entry.objectValue.Get();
            // When the argument object is gone the whole call is dropped; the operation does not
            // run with null.
            if (object != nullptr) {
                call.Call(*target, &object);
            }
            break;
        }
        }
    }
}

} // namespace engine
