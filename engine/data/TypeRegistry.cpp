/*
 * Keeps one description for each registered C++ type, enumeration and value type, keyed by
 * type_index, and finds types by authored name as well. Registration starts in BeginType or
 * BeginEnum, which return the existing entry or make a new one and report which through `created`;
 * the caller fills in the declaration only for a new entry. The constructor registers the scene
 * object and the transform first, so both are there before any other type. IsA answers whether a
 * described type fits a target class, and remembers results that needed a temporary instance.
 */
#include "engine/data/TypeRegistry.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

constexpr std::string_view Source = "engine.TypeRegistry";

// The built-in types: a scene object offers SetActive to authored callbacks.
void DeclareGameObject(TypeBuilder<GameObject>& type) {
    type.Operation("SetActive", &GameObject::SetActive);
}

} // namespace

namespace detail {

std::string ShortTypeName(std::string_view fullName) {
    // The last name outside template arguments: "engine.ResponseList<int>" -> "ResponseList<int>".
    const size_t open = fullName.find('<');
    // Cutting at '<' first keeps dots inside template arguments out of the search:
    // "engine.Ref<game.Gate>" gives "Ref<game.Gate>", where searching the whole name would give
    // "Gate>". Without a '<', substr takes everything.
    const std::string_view head = fullName.substr(0, open);
    const size_t dot = head.rfind('.');
    return std::string(dot == std::string_view::npos ? fullName : fullName.substr(dot + 1));
}

} // namespace detail

TypeRegistry& TypeRegistry::Get() {
    return Runtime::Get().Service<TypeRegistry>();
}

TypeRegistry* TypeRegistry::Find() {
    return Runtime::Get().FindService<TypeRegistry>();
}

TypeRegistry::TypeRegistry() {
    bool created = false;
    TypeInfo& gameObject =
        BeginType(TypeKind::GameObject, typeid(GameObject), TypeNameOf<GameObject>(), "GameObject", created);
    // The cast goes through Object* so the compiler can adjust the address to the start of the
    // concrete class.
    gameObject._instance = [](Object* object) -> void* {
        return static_cast<GameObject*>(object);
    };
    TypeBuilder<GameObject> builder(*this, gameObject);
    DeclareGameObject(builder);
    _gameObjectType = &gameObject;

    // The transform gets no factory, so CreateComponent and CreateProbe return null for it.
    TypeInfo& transform =
        BeginType(TypeKind::Component, typeid(Transform), TypeNameOf<Transform>(), "Transform", created);
    transform._instance = [](Object* object) -> void* {
        return static_cast<Transform*>(object);
    };
    _transformType = &transform;
}

TypeRegistry::~TypeRegistry() = default;

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    const auto found = _byName.find(name);
    return found != _byName.end() ? found->second : nullptr;
}

// Matches the exact class only; a registered base of `type` is not found.
const TypeInfo* TypeRegistry::Find(const std::type_info& type) const {
    const auto found = _byType.find(std::type_index(type));
    return found != _byType.end() ? found->second : nullptr;
}

const EnumInfo* TypeRegistry::FindEnum(const std::type_info& type) const {
    const auto found = _enums.find(std::type_index(type));
    return found != _enums.end() ? found->second.get() : nullptr;
}

const ValueType* TypeRegistry::FindValueType(const std::type_info& type) const {
    const auto found = _values.find(std::type_index(type));
    return found != _values.end() ? found->second.get() : nullptr;
}

// If the C++ type is already known, the passed description is destroyed and the earlier one
// returned, so callers must go on with the returned reference. `cppType` must be set, as it is the
// key.
ValueType& TypeRegistry::InternValueType(std::unique_ptr<ValueType> type) {
    auto& slot = _values[std::type_index(*type->cppType)];
    if (!slot) {
        slot = std::move(type);
    }
    return *slot;
}

// For a known type the new name and kind are ignored. A new entry is in the maps before the caller
// runs Declare, so a request for the same type during its declaration finds it instead of starting
// again.
TypeInfo& TypeRegistry::BeginType(TypeKind kind, const std::type_info& type, std::string_view fullName,
                                  std::string name, bool& created) {
    const auto known = _byType.find(std::type_index(type));
    if (known != _byType.end()) {
        created = false;
        return *known->second;
    }
    created = true;
    if (name.empty()) {
        name = detail::ShortTypeName(fullName);
    }
    auto info = std::make_unique<TypeInfo>(kind, name, std::string(fullName), type);
    // The TypeInfo lives on the heap, so this reference and the map pointers survive growth of
    // _types.
    TypeInfo& added = *info;
    _types.push_back(std::move(info));
    _order.push_back(&added);
    _byType[std::type_index(type)] = &added;
    // emplace keeps the existing entry on a clash, so the short name continues to mean the type
    // registered first.
    if (!_byName.emplace(name, &added).second) {
        Log::Error(Source, "Two types are named '" + name + "' (" + _byName[name]->FullName() + " and " +
                               added.FullName() + "); authored data must use the full name of the second.");
    }
    if (added.FullName() != name) {
        _byName.emplace(added.FullName(), &added);
    }
    return added;
}

EnumInfo& TypeRegistry::BeginEnum(const std::type_info& type, std::string_view fullName, std::string name,
                                  bool& created) {
    // operator[] leaves an empty slot for an unseen enumeration, and that emptiness is what marks
    // it as new.
    auto& slot = _enums[std::type_index(type)];
    created = !slot;
    if (created) {
        slot = std::make_unique<EnumInfo>();
        slot->name = name.empty() ? detail::ShortTypeName(fullName) : std::move(name);
    }
    return *slot;
}

bool TypeRegistry::IsA(const TypeInfo& type, bool (*accepts)(const Object&),
                       const std::type_info& target) const {
    // Exact matches and Object need no instance, so they are settled before anything is
    // constructed.
    if (type.CppType() == target || target == typeid(Object)) {
        return true;
    }
    if (type.Kind() == TypeKind::GameObject || &type == _transformType) {
        // Final classes: nothing but themselves, Object and (for the transform) Component.
        return &type == _transformType && target == typeid(Component);
    }
    // The cache key is the type and the `accepts` function, not `target`, so one function must
    // always stand for the same target.
    for (const IsAResult& known : _isA) {
        if (known.type == &type && known.accepts == accepts) {
            return known.result;
        }
    }
    // No run-time base-class query exists for a type_info; test a temporary instance.
    const std::unique_ptr<Object> probe = type.CreateProbe();
    // A type that cannot be created, such as a record, counts as not matching. Negative results
    // are stored too, so the constructor is not run again for the same question.
    const bool result = probe != nullptr && accepts(*probe);
    _isA.push_back({&type, accepts, result});
    return result;
}

} // namespace engine
