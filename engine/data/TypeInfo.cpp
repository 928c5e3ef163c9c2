/*
 * Holds what one type declares: its fields, the rules and limits on them, and its operations. The
 * Add functions fill the lists while the type's Declare function runs, and the lookups and
 * CheckFields read them afterwards. Lookups scan in declaration order and match names exactly. A
 * repeated or unknown declaration is logged and dropped, so the first one stands. Creation goes
 * through factory pointers set at registration, and a type without one yields null.
 */
#include "engine/data/TypeInfo.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/data/DataAsset.h"

namespace engine {

TypeInfo::TypeInfo(TypeKind kind, std::string name, std::string fullName, const std::type_info& type)
    : _kind(kind), _name(std::move(name)), _fullName(std::move(fullName)), _cppType(&type) {}

// The pointer goes into _fields, so adding another field may invalidate it.
const FieldInfo* TypeInfo::FindField(std::string_view name) const {
    const int index = FieldIndex(name);
    return index < 0 ? nullptr : &_fields[static_cast<size_t>(index)];
}

int TypeInfo::FieldIndex(std::string_view name) const {
    for (size_t i = 0; i < _fields.size(); ++i) {
        if (_fields[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

bool TypeInfo::HasOperation(std::string_view name) const {
    for (const OperationInfo& operation : _operations) {
        if (operation.name == name) {
            return true;
        }
    }
    return false;
}

std::unique_ptr<Component> TypeInfo::CreateComponent() const {
    return _createComponent != nullptr ? _createComponent() : nullptr;
}

std::unique_ptr<DataAsset> TypeInfo::CreateAsset() const {
    return _createAsset != nullptr ? _createAsset() : nullptr;
}

// Runs the real constructor of the type. Records and the built-in types have neither factory and
// give null.
std::unique_ptr<Object> TypeInfo::CreateProbe() const {
    if (_createComponent != nullptr) {
        return _createComponent();
    }
    if (_createAsset != nullptr) {
        return _createAsset();
    }
    return nullptr;
}

void TypeInfo::AddField(std::string_view name, const ValueType& type,
                        std::unique_ptr<const FieldAccess> access) {
    if (FindField(name) != nullptr) {
        Log::Error("engine.TypeInfo", _name + " declares the field '" + std::string(name) + "' twice.");
        return;
    }
    FieldInfo field;
    field.name = std::string(name);
    field.type = &type;
    field.access = std::move(access);
    _fields.push_back(std::move(field));
}

// The field must be declared before its rule, because the name is resolved to an index here.
void TypeInfo::AddCheck(std::string_view field, std::function<std::string(const void*)> rule) {
    const int index = FieldIndex(field);
    if (index < 0) {
        Log::Error("engine.TypeInfo", _name + " checks the undeclared field '" + std::string(field) + "'.");
        return;
    }
    // An index stays valid when _fields reallocates for later fields; a pointer would not.
    _checks.push_back({static_cast<uint32_t>(index), std::move(rule)});
}

// `instance` must be the address InstanceAddress gives, not a plain Object pointer, since field
// access casts it straight to the declared type. Problems are appended, so entries already in the
// list remain.
void TypeInfo::CheckFields(const void* instance,
                           std::vector<std::pair<std::string, std::string>>& problems) const {
    for (const FieldCheck& check : _checks) {
        const FieldInfo& field = _fields[check.field];
        std::string problem = check.rule(field.Address(instance));
        if (!problem.empty()) {
            problems.emplace_back(field.name, std::move(problem));
        }
    }
}

// Only records the bounds on the newest field, so it must directly follow that field's
// declaration.
void TypeInfo::LimitLastField(double minimum, double maximum) {
    if (_fields.empty()) {
        return;
    }
    FieldInfo& field = _fields.back();
    field.limited = true;
    field.minimum = minimum;
    field.maximum = maximum;
}

void TypeInfo::AddOperation(OperationInfo operation) {
    for (const OperationInfo& known : _operations) {
        // Overloads may share a name if their arguments differ: SetValue with float and SetValue
        // with int both stay, a second float one is dropped. When either type is null, they match
        // only if both are. Otherwise the type_info objects are compared by value, as their
        // addresses need not be unique.
        const bool sameArgument = known.argumentType == nullptr || operation.argumentType == nullptr
                                      ? known.argumentType == operation.argumentType
                                      : *known.argumentType == *operation.argumentType;
        if (known.name == operation.name && sameArgument) {
            Log::Error("engine.TypeInfo", _name + " declares the operation '" + operation.name + "' twice.");
            return;
        }
    }
    _operations.push_back(std::move(operation));
}

} // namespace engine
