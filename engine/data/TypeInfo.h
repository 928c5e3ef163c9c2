#pragma once

#include "engine/data/ValueType.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

namespace engine {

class Component;
class DataAsset;
class Object;
template <typename T>
class TypeBuilder;
class TypeRegistry;

enum class TypeKind : uint8_t {
    GameObject, // the scene object itself: only operations
    Component,
    Asset,
    Record, // a plain struct stored inside a field
};

// Finds a declared field inside an instance of the declaring type.
class FieldAccess {
public:
    virtual ~FieldAccess() = default;
    virtual void* Address(void* instance) const = 0;
};

struct FieldInfo {
    std::string name;
    const ValueType* type = nullptr;
    std::unique_ptr<const FieldAccess> access;
    // The numbers the code can use: authored numbers outside (each component of a vector, each
    // element of a list) are refused when the content loads.
    bool limited = false;
    double minimum = 0.0;
    double maximum = 0.0;

    void* Address(void* instance) const { return access->Address(instance); }
    const void* Address(const void* instance) const { return access->Address(const_cast<void*>(instance)); }
};

// A rule on one field's authored value, checked when content loads: what is wrong, or an empty
// string when the value is fine.
struct FieldCheck {
    uint32_t field = 0; // index into the type's fields
    std::function<std::string(const void* value)> rule;
};

// The argument an operation takes, as authored data can supply it.
enum class ArgumentKind : uint8_t {
    None,
    Bool,
    Int, // also enumerations
    Float,
    String,
    Object, // a scene object, component or asset; constants only
    Other,  // any other type: only the raised payload of a response list can supply it
};

// Calls one registered operation on a target.
class OperationCall {
public:
    virtual ~OperationCall() = default;
    // `argument` points at a value of the operation's argument type (an Object* for Object
    // arguments) or is null for operations without one.
    virtual void Call(Object& target, const void* argument) const = 0;
    // For Int arguments: converts to the argument type (int or the enumeration).
    virtual void CallWithInt(Object& target, int argument) const = 0;
};

struct OperationInfo {
    std::string name;
    ArgumentKind argument = ArgumentKind::None;
    const std::type_info* argumentType = nullptr; // decayed; the class pointed at for Object
    std::string argumentName;
    const EnumInfo* enumeration = nullptr; // Int arguments that are enumerations
    bool (*acceptsObject)(const Object&) = nullptr;
    std::unique_ptr<const OperationCall> call;
};

// The declaration of one component, data asset or record type: its authored fields and the
// operations authored callbacks may call. Built by TypeRegistry from the type's Declare function.
class TypeInfo {
public:
    TypeInfo(TypeKind kind, std::string name, std::string fullName, const std::type_info& type);
    TypeInfo(const TypeInfo&) = delete;
    TypeInfo& operator=(const TypeInfo&) = delete;

    TypeKind Kind() const { return _kind; }
    // The name authored data uses ("SoldierGate") and the full one
    // ("Game.Scripts.Gorvane.Gates.SoldierGate").
    const std::string& Name() const { return _name; }
    const std::string& FullName() const { return _fullName; }
    const std::type_info& CppType() const { return *_cppType; }

    const std::vector<FieldInfo>& Fields() const { return _fields; }
    const FieldInfo* FindField(std::string_view name) const;
    int FieldIndex(std::string_view name) const;

    const std::vector<FieldCheck>& Checks() const { return _checks; }
    // The problems the rules find in an instance's fields, as (field name, message) pairs.
    void CheckFields(const void* instance, std::vector<std::pair<std::string, std::string>>& problems) const;

    const std::vector<OperationInfo>& Operations() const { return _operations; }
    bool HasOperation(std::string_view name) const;

    // The declared type inside an object whose dynamic type is this type.
    void* InstanceAddress(Object& object) const { return _instance(&object); }
    const void* InstanceAddress(const Object& object) const {
        return _instance(const_cast<Object*>(&object));
    }

    // Components: a new, unattached instance and the hooks the engine must call.
    std::unique_ptr<Component> CreateComponent() const;
    uint8_t Hooks() const { return _hooks; }
    // Data assets: a new instance.
    std::unique_ptr<DataAsset> CreateAsset() const;
    // A temporary default instance (components and assets), to read defaults or test its class.
    std::unique_ptr<Object> CreateProbe() const;

private:
    template <typename T>
    friend class TypeBuilder;
    friend class TypeRegistry;

    void AddField(std::string_view name, const ValueType& type, std::unique_ptr<const FieldAccess> access);
    void AddOperation(OperationInfo operation);
    void AddCheck(std::string_view field, std::function<std::string(const void*)> rule);
    // Bounds the numbers of the field declared last.
    void LimitLastField(double minimum, double maximum);

    TypeKind _kind;
    std::string _name;
    std::string _fullName;
    const std::type_info* _cppType;
    std::vector<FieldInfo> _fields;
    std::vector<OperationInfo> _operations;
    std::vector<FieldCheck> _checks;
    void* (*_instance)(Object*) = nullptr;
    std::unique_ptr<Component> (*_createComponent)() = nullptr;
    std::unique_ptr<DataAsset> (*_createAsset)() = nullptr;
    uint8_t _hooks = 0;
};

} // namespace engine
